import './controls.css';

type Option = Record<string, unknown>;

export interface RadioGroupProps<T extends Option> {
  options: T[];
  value?: unknown;
  /** The member that holds an option's label (default "label"). */
  labelKey?: keyof T & string;
  /** The member that holds an option's value (default "value"). */
  valueKey?: keyof T & string;
  onChange?: (value: unknown, option: T) => void;
}

export function RadioGroup<T extends Option>({
  options,
  value,
  labelKey = 'label',
  valueKey = 'value',
  onChange,
}: RadioGroupProps<T>) {
  return (
    <div className="kv-radio-group" role="radiogroup">
      {options.map((option, index) => {
        const optionValue = option[valueKey];
        const selected = optionValue === value;
        return (
          <div
            key={`${String(optionValue)}-${index}`}
            role="radio"
            aria-checked={selected}
            tabIndex={0}
            className={`kv-radio${selected ? ' kv-radio-selected' : ''}`}
            onClick={() => onChange?.(optionValue, option)}
          >
            <span className="kv-radio-mark" />
            <span className="kv-radio-label">{String(option[labelKey] ?? '')}</span>
          </div>
        );
      })}
    </div>
  );
}
