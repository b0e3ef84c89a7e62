import type { ReactNode } from 'react';
import { WarningIcon } from './icons';
import './controls.css';

/** An inline notice: a warning icon followed by a text. */
export function Alert({ children }: { children: ReactNode }) {
  return (
    <div className="kv-alert" role="alert">
      <WarningIcon />
      <span className="kv-alert-text">{children}</span>
    </div>
  );
}
