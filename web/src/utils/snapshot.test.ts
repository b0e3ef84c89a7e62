import { describe, expect, it, vi } from 'vitest';
import { logLines, setupFakeBridge } from '../test/harness';
import { replaceTextAreas, saveSnapshot, type AreaRenderer } from './snapshot';

const PNG_BYTES = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);

/** A canvas double: the rendering engine itself is the platform's, not ours. */
function fakeCanvas(width = 10, height = 10, blob: Blob | null = new Blob([PNG_BYTES], { type: 'image/png' })) {
  return { width, height, toBlob: (done: (b: Blob | null) => void) => done(blob) } as unknown as HTMLCanvasElement;
}

describe('saveSnapshot', () => {
  it('writes snapshot-<ms>.png into the folder and resolves to its path', async () => {
    const fake = setupFakeBridge();
    vi.spyOn(Date, 'now').mockReturnValue(1765000000123);
    const area = document.createElement('section');
    const render = vi.fn<AreaRenderer>(async () => fakeCanvas());

    expect(await saveSnapshot(area, 'inspection', render)).toBe('inspection/snapshot-1765000000123.png');
    expect(render.mock.calls[0][0]).toBe(area);
    expect(fake.fileStore.get('inspection/snapshot-1765000000123.png')?.bytes).toEqual(PNG_BYTES);
    expect(await saveSnapshot(undefined, undefined, render)).toBe('snapshot/snapshot-1765000000123.png');
    expect(render.mock.calls[1][0]).toBe(document.body);
  });

  it.each([
    { stage: 'render', render: (async () => Promise.reject(new Error('tainted'))) as AreaRenderer, write: true },
    { stage: 'render', render: (async () => fakeCanvas(0, 0)) as AreaRenderer, write: true },
    { stage: 'encode', render: (async () => fakeCanvas(5, 5, null)) as AreaRenderer, write: true },
    { stage: 'write', render: (async () => fakeCanvas()) as AreaRenderer, write: false },
  ])('a failure at $stage resolves to empty text and is logged', async ({ stage, render, write }) => {
    const fake = setupFakeBridge();
    if (!write) fake.files.writeBytes = async () => Promise.reject(new Error('disk full'));
    expect(await saveSnapshot(document.body, 'snapshot', render)).toBe('');
    const [line] = logLines(fake);
    expect(line).toMatch(new RegExp(`^error: saveSnapshot error -> stage: ${stage}, error: \\{`));
  });
});

describe('replaceTextAreas', () => {
  it('replaces each text area of the rendered copy by a block holding the current text', () => {
    const original = document.createElement('div');
    original.innerHTML = '<p>x</p><textarea class="kv-textarea"></textarea><textarea></textarea>';
    const [first, second] = original.querySelectorAll('textarea');
    first.value = 'line one\nline two';
    second.value = '';
    const clone = original.cloneNode(true) as HTMLElement;

    replaceTextAreas(original, document, clone);

    expect(clone.querySelectorAll('textarea')).toHaveLength(0);
    const blocks = clone.querySelectorAll('div');
    expect(blocks[0].textContent).toBe('line one\nline two');
    expect(blocks[0].style.marginTop).toBe('5px');
    expect(blocks[0].className).toBe('kv-textarea');
    expect(blocks[1].textContent).toBe('');
  });
});
