import { useEffect, useRef, useState } from 'react';
import './controls.css';

export interface SelectOption<V> {
  label: string;
  value: V;
}

export interface SelectProps<V> {
  options: SelectOption<V>[];
  value?: V;
  placeholder?: string;
  onChange?: (value: V, option: SelectOption<V>) => void;
}

/** A closed box that opens a list on click; any click elsewhere in the window closes it. */
export function Select<V>({ options, value, placeholder = '', onChange }: SelectProps<V>) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const chosen = options.find((option) => option.value === value);

  useEffect(() => {
    if (!open) return undefined;
    const closeOutside = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', closeOutside);
    return () => document.removeEventListener('mousedown', closeOutside);
  }, [open]);

  return (
    <div className="kv-select" ref={box}>
      <div
        className={`kv-select-box${chosen ? '' : ' kv-select-placeholder'}`}
        role="combobox"
        aria-expanded={open}
        tabIndex={0}
        onClick={() => setOpen((was) => !was)}
      >
        {chosen ? chosen.label : placeholder}
      </div>
      {open && (
        <ul className="kv-select-list" role="listbox">
          {options.map((option) => (
            <li
              key={option.label}
              role="option"
              aria-selected={option.value === value}
              onClick={() => {
                setOpen(false);
                onChange?.(option.value, option);
              }}
            >
              {option.label}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
