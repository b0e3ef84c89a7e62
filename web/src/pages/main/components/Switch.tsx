import type { MouseEvent } from 'react';

export interface SwitchProps {
  checked: boolean;
  label: string;
  onChange: (checked: boolean) => void;
}

/** A small on/off switch; its click does not reach the card under it. */
export function Switch({ checked, label, onChange }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      className={`kv-switch${checked ? ' kv-switch-on' : ''}`}
      onClick={(event: MouseEvent) => {
        event.stopPropagation();
        onChange(!checked);
      }}
    >
      <span className="kv-switch-knob" />
    </button>
  );
}
