import { act, fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { toastTexts } from '../../../test/harness';
import { FakeAudioContext, type FakeAudioContextOptions, fakeBuffer } from './fakeAudioContext';
import { SoundPlayer } from './SoundPlayer';
import { TIME_UPDATE_MS } from './useSoundPlayer';

/** Each player's audio context, made as the page would make it; its sound lasts that long, or does not decode. */
function stubAudio(seconds: number | 'undecodable', options?: FakeAudioContextOptions) {
  const contexts: FakeAudioContext[] = [];
  vi.stubGlobal(
    'AudioContext',
    class extends FakeAudioContext {
      constructor() {
        super(options);
        this.decodeAudioData = async () => {
          if (seconds === 'undecodable') throw new DOMException('not a sound', 'EncodingError');
          return fakeBuffer(seconds);
        };
        contexts.push(this);
      }
    },
  );
  return contexts;
}

const fetchAnswers = (status = 200) =>
  vi.fn(async (address: string) => (status === 200 ? new Response(new Uint8Array([1, 2, 3])) : new Response(address, { status })));

function renderPlayer(src = '/audio/m_stereo.mp3', recordSeconds?: number) {
  const view = render(<SoundPlayer src={src} recordSeconds={recordSeconds} />);
  const toggle = view.container.querySelector('.kv-sound-toggle') as HTMLButtonElement;
  const pressed = () => toggle.getAttribute('aria-pressed');
  const times = () => [...view.container.querySelectorAll('.kv-sound-times span')].map((span) => span.textContent);
  return { ...view, toggle, pressed, times };
}

describe('sound player', () => {
  beforeEach(() => {
    vi.stubGlobal('fetch', fetchAnswers());
    // Toasts of an earlier case stay a while.
    document.body.replaceChildren();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it('plays its sound at once; the times follow the audio clock while playing and stand still when paused', async () => {
    const context = stubAudio(101);
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const player = renderPlayer();
    await waitFor(() => expect(player.pressed()).toBe('true'));
    expect(fetch).toHaveBeenCalledWith('/audio/m_stereo.mp3');
    expect(player.times()).toEqual(['00:00', '01:41']);
    expect(player.getByRole('button', { name: '暂停' })).toBe(player.toggle);

    await act(async () => undefined);
    context[0].currentTime = 61.2;
    act(() => vi.advanceTimersByTime(TIME_UPDATE_MS));
    expect(player.times()).toEqual(['01:02', '01:41']);
    expect(player.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('61');

    fireEvent.click(player.toggle);
    expect(player.pressed()).toBe('false');
    context[0].currentTime = 90;
    act(() => vi.advanceTimersByTime(TIME_UPDATE_MS * 4));
    expect(player.times()).toEqual(['01:02', '01:41']);

    fireEvent.click(player.toggle);
    expect(player.pressed()).toBe('true');
    expect(context[0].lastSource?.startedAt?.offset).toBeCloseTo(61.2);
  });

  it('at the end of the sound it stands paused at the end', async () => {
    const contexts = stubAudio(4);
    const player = renderPlayer('blob:recording', 5);
    await waitFor(() => expect(player.pressed()).toBe('true'));
    expect(fetch).toHaveBeenCalledWith('blob:recording');
    contexts[0].currentTime = 4.3;
    act(() => contexts[0].lastSource?.end());
    expect(player.pressed()).toBe('false');
    expect(player.times()).toEqual(['00:04', '00:04']);
    expect(player.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('100');
  });

  it.each([
    ['cannot be fetched', 404, 4],
    ['cannot be decoded', 200, 'undecodable'],
  ] as const)('a sound that %s shows the faulty-audio toast and stays paused', async (_, status, seconds) => {
    vi.stubGlobal('fetch', fetchAnswers(status));
    stubAudio(seconds);
    const player = renderPlayer();
    await waitFor(() => expect(toastTexts()).toContain('音频文件异常，无法播放'));
    expect(player.pressed()).toBe('false');
    expect(player.times()).toEqual(['00:00', '00:00']);
  });

  it('without an audio context to be had, shows the faulty-audio toast', async () => {
    vi.stubGlobal(
      'AudioContext',
      class {
        constructor() {
          throw new DOMException('no audio device', 'NotSupportedError');
        }
      },
    );
    const player = renderPlayer();
    await waitFor(() => expect(toastTexts()).toContain('音频文件异常，无法播放'));
    fireEvent.click(player.toggle);
    expect(player.pressed()).toBe('false');
  });

  it('with the context held back, plays on the first gesture elsewhere on the page', async () => {
    const contexts = stubAudio(10, { state: 'suspended', resumable: false });
    const player = renderPlayer();
    await waitFor(() => expect(contexts[0].resumeCalls).toBe(1));
    expect(player.pressed()).toBe('false');
    contexts[0].resumable = true;
    fireEvent.keyDown(document.body, { key: 'a' });
    await waitFor(() => expect(player.pressed()).toBe('true'));
    // Only the first gesture: later ones leave the sound alone.
    fireEvent.click(player.toggle);
    fireEvent.keyDown(document.body, { key: 'b' });
    await act(async () => undefined);
    expect(player.pressed()).toBe('false');
  });

  it('with the context held back, plays on a click of its own play button (the click does not also pause it)', async () => {
    const contexts = stubAudio(10, { state: 'suspended', resumable: false });
    const player = renderPlayer();
    await waitFor(() => expect(contexts[0].resumeCalls).toBe(1));
    contexts[0].resumable = true;
    fireEvent.pointerDown(player.toggle);
    await act(async () => undefined);
    fireEvent.click(player.toggle);
    await waitFor(() => expect(player.pressed()).toBe('true'));
    await act(async () => undefined);
    expect(player.pressed()).toBe('true');
  });

  it('leaving it stops the sound and closes its context; a new sound gets a new context', async () => {
    const contexts = stubAudio(10);
    const player = renderPlayer('blob:first');
    await waitFor(() => expect(player.pressed()).toBe('true'));
    player.rerender(<SoundPlayer src="blob:second" />);
    expect(contexts[0].closed).toBe(true);
    expect(contexts[0].sources[0].stopped).toBe(true);
    await waitFor(() => expect(contexts).toHaveLength(2));
    player.unmount();
    expect(contexts[1].closed).toBe(true);
  });
});
