import type { CSSProperties, ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { Button } from './Button';
import { CloseIcon } from './icons';
import './dialog.css';

export const DEFAULT_CONFIRM_TEXT = '确定';

export interface DialogProps {
  open: boolean;
  title?: ReactNode;
  children?: ReactNode;
  onClose?: () => void;
  onConfirm?: () => void;
  confirmText?: ReactNode;
  hideFooter?: boolean;
  /** A click on the mask closes the dialog unless this is false. */
  maskClosable?: boolean;
  zIndex?: number;
  width?: number | string;
  /** Placement and other box styles (e.g. a dialog at the window's right edge). */
  boxStyle?: CSSProperties;
  className?: string;
}

/** A white box over a translucent mask, with a title, a close button and a confirm button. */
export function Dialog({
  open,
  title,
  children,
  onClose,
  onConfirm,
  confirmText = DEFAULT_CONFIRM_TEXT,
  hideFooter,
  maskClosable = true,
  zIndex = 1000,
  width = 480,
  boxStyle,
  className,
}: DialogProps) {
  if (!open) return null;
  return createPortal(
    <div
      className="kv-dialog-mask"
      style={{ zIndex }}
      data-testid="dialog-mask"
      onClick={(event) => {
        if (event.target === event.currentTarget && maskClosable) onClose?.();
      }}
    >
      <div className={`kv-dialog ${className ?? ''}`} role="dialog" aria-modal="true" style={{ width, ...boxStyle }}>
        <div className="kv-dialog-header">
          <div className="kv-dialog-title">{title}</div>
          <button type="button" className="kv-dialog-close" aria-label="关闭" onClick={() => onClose?.()}>
            <CloseIcon />
          </button>
        </div>
        <div className="kv-dialog-content">{children}</div>
        {!hideFooter && (
          <div className="kv-dialog-footer">
            <Button kind="primary" onClick={() => onConfirm?.()}>
              {confirmText}
            </Button>
          </div>
        )}
      </div>
    </div>,
    document.body,
  );
}
