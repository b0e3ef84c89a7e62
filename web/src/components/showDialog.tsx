import { createRoot } from 'react-dom/client';
import type { ReactNode } from 'react';
import { Dialog } from './Dialog';

/** A handler that answers false keeps the dialog open. */
export type OneShotHandler = () => boolean | void | Promise<boolean | void>;

export interface OneShotDialogOptions {
  title?: ReactNode;
  content?: ReactNode;
  confirmText?: ReactNode;
  zIndex?: number;
  maskClosable?: boolean;
  onClose?: OneShotHandler;
  onConfirm?: OneShotHandler;
}

/** Shows a dialog by one call; it removes itself after either handler has run, unless that answers false. */
export function showDialog(options: OneShotDialogOptions): () => void {
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  let removed = false;
  const remove = () => {
    if (removed) return;
    removed = true;
    root.unmount();
    host.remove();
  };
  const run = async (handler?: OneShotHandler) => {
    const answer = await handler?.();
    if (answer !== false) remove();
  };
  root.render(
      <Dialog
        open
        title={options.title}
        confirmText={options.confirmText}
        zIndex={options.zIndex}
        maskClosable={options.maskClosable}
        onClose={() => void run(options.onClose)}
        onConfirm={() => void run(options.onConfirm)}
      >
        {options.content}
      </Dialog>,
  );
  return remove;
}
