import type { FocusEvent, InputHTMLAttributes, ReactNode, TextareaHTMLAttributes } from 'react';
import './controls.css';

interface FieldFrameProps {
  label?: ReactNode;
  suffix?: ReactNode;
  error?: string;
  children: ReactNode;
}

function FieldFrame({ label, suffix, error, children }: FieldFrameProps) {
  return (
    <label className={`kv-field${error ? ' kv-field-error' : ''}`}>
      {label !== undefined && <span className="kv-field-label">{label}</span>}
      <span className="kv-field-box">
        {children}
        {suffix !== undefined && <span className="kv-field-suffix">{suffix}</span>}
      </span>
    </label>
  );
}

interface ErrorStateProps {
  /** In the error state the field shows this message in red in place of its value. */
  error?: string;
  /** The owner clears the error here. */
  onFocus?: (event: FocusEvent<HTMLInputElement & HTMLTextAreaElement>) => void;
}

export type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'onFocus'> &
  ErrorStateProps & { label?: ReactNode; suffix?: ReactNode };

export function Input({ label, suffix, error, value, onFocus, className, ...rest }: InputProps) {
  return (
    <FieldFrame label={label} suffix={suffix} error={error}>
      <input
        {...rest}
        className={`kv-input ${className ?? ''}`}
        value={error ?? value}
        readOnly={error !== undefined || rest.readOnly}
        aria-invalid={error !== undefined}
        onFocus={onFocus}
      />
    </FieldFrame>
  );
}

export type TextAreaProps = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'onFocus'> &
  ErrorStateProps & { label?: ReactNode };

export function TextArea({ label, error, value, onFocus, className, ...rest }: TextAreaProps) {
  return (
    <FieldFrame label={label} error={error}>
      <textarea
        {...rest}
        className={`kv-textarea ${className ?? ''}`}
        value={error ?? value}
        readOnly={error !== undefined || rest.readOnly}
        aria-invalid={error !== undefined}
        onFocus={onFocus}
      />
    </FieldFrame>
  );
}
