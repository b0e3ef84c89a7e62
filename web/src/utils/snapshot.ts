import { files } from '../platform';
import { AppFileDir } from '../types/enums';
import { invokeLog } from './invokeLog';
import { errorJson } from './errorJson';

/** Renders an element into a canvas; `prepareClone` edits the copy that is rendered. */
export type AreaRenderer = (
  element: HTMLElement,
  prepareClone: (clonedDocument: Document, clonedElement: HTMLElement) => void,
) => Promise<HTMLCanvasElement>;

const renderWithHtml2Canvas: AreaRenderer = async (element, prepareClone) => {
  const { default: html2canvas } = await import('html2canvas-pro');
  return html2canvas(element, {
    useCORS: true,
    logging: false,
    onclone: (clonedDocument: Document, clonedElement: HTMLElement) => prepareClone(clonedDocument, clonedElement),
  });
};

/** In the rendered copy, text areas become plain blocks with their current text, so it wraps as on screen. */
export function replaceTextAreas(original: HTMLElement, clonedDocument: Document, clonedElement: HTMLElement): void {
  const originals = [...original.querySelectorAll('textarea')];
  const clones = [...clonedElement.querySelectorAll('textarea')];
  clones.forEach((clone, index) => {
    const block = clonedDocument.createElement('div');
    block.textContent = originals[index]?.value ?? clone.value;
    block.style.whiteSpace = 'pre-wrap';
    block.style.wordBreak = 'break-word';
    block.style.marginTop = '5px';
    block.className = clone.className;
    clone.replaceWith(block);
  });
}

class SnapshotStageError extends Error {
  constructor(
    readonly stage: string,
    readonly cause: unknown,
  ) {
    super(stage);
  }
}

async function stage<T>(name: string, work: () => Promise<T> | T): Promise<T> {
  try {
    return await work();
  } catch (error) {
    throw new SnapshotStageError(name, error);
  }
}

function canvasToPng(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('the canvas gave no PNG'))), 'image/png');
  });
}

/** The area that a snapshot covers by default: the page's root, else the whole page. */
function defaultArea(): HTMLElement {
  return document.getElementById('root') ?? document.body;
}

/**
 * Renders a page area to a PNG under the resource folder and resolves to its
 * relative path, or to empty text when any stage fails.
 */
export async function saveSnapshot(
  area?: HTMLElement | null,
  folder: string = AppFileDir.Snapshot,
  render: AreaRenderer = renderWithHtml2Canvas,
): Promise<string> {
  try {
    const element = area ?? defaultArea();
    const canvas = await stage('render', () =>
      render(element, (clonedDocument, clonedElement) => replaceTextAreas(element, clonedDocument, clonedElement)),
    );
    if (!canvas || canvas.width === 0 || canvas.height === 0) {
      throw new SnapshotStageError('render', new Error('the image is empty'));
    }
    const blob = await stage('encode', () => canvasToPng(canvas));
    const bytes = await stage('read', async () => new Uint8Array(await blob.arrayBuffer()));
    const path = `${folder}/snapshot-${Date.now()}.png`;
    await stage('write', async () => {
      await files.mkdirAll(folder);
      await files.writeBytes(path, bytes);
    });
    return path;
  } catch (error) {
    const stageName = error instanceof SnapshotStageError ? error.stage : 'unknown';
    const cause = error instanceof SnapshotStageError ? error.cause : error;
    invokeLog.error(`saveSnapshot error -> stage: ${stageName}, error: ${errorJson(cause)}`);
    return '';
  }
}
