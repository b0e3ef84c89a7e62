import type { ButtonHTMLAttributes } from 'react';
import './controls.css';

export type ButtonKind = 'primary' | 'light' | 'green' | 'red';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  kind?: ButtonKind;
  /** The fixed width of 228 px. */
  fixedWidth?: boolean;
}

export function Button({ kind = 'primary', fixedWidth, className, type = 'button', ...rest }: ButtonProps) {
  const classes = ['kv-button', `kv-button-${kind}`, fixedWidth ? 'kv-button-fixed' : '', className ?? '']
    .filter(Boolean)
    .join(' ');
  return <button type={type} className={classes} {...rest} />;
}
