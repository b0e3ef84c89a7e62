import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { Input, TextArea } from './TextField';
import { RadioGroup } from './RadioGroup';
import { Select } from './Select';
import { Tooltip } from './Tooltip';
import { Button } from './Button';

function SerialField({ Field }: { Field: typeof Input | typeof TextArea }) {
  const [value, setValue] = useState('C02X');
  const [error, setError] = useState<string | undefined>('请输入sn号');
  return (
    <Field
      label="SN"
      placeholder="请输入sn号"
      value={value}
      error={error}
      onChange={(event) => setValue(event.target.value)}
      onFocus={() => setError(undefined)}
    />
  );
}

describe('input and text area', () => {
  it.each([
    ['input', Input],
    ['text area', TextArea],
  ])('%s shows the error in place of the value until the owner clears it on focus', (_name, Field) => {
    render(<SerialField Field={Field as typeof Input} />);
    const field = screen.getByPlaceholderText('请输入sn号') as HTMLInputElement;
    expect(field.value).toBe('请输入sn号');
    expect(field.getAttribute('aria-invalid')).toBe('true');
    fireEvent.focus(field);
    expect(field.value).toBe('C02X');
    fireEvent.change(field, { target: { value: 'C02Y' } });
    expect(field.value).toBe('C02Y');
  });
});

describe('radio group', () => {
  it('reports the value and the option, with named label and value members', () => {
    const onChange = vi.fn();
    const products = [
      { productName: 'A', productId: 1 },
      { productName: 'B', productId: 2 },
    ];
    render(<RadioGroup options={products} labelKey="productName" valueKey="productId" value={2} onChange={onChange} />);
    const [first, second] = screen.getAllByRole('radio');
    expect(second.getAttribute('aria-checked')).toBe('true');
    expect(first.getAttribute('aria-checked')).toBe('false');
    fireEvent.click(screen.getByText('A'));
    expect(onChange).toHaveBeenCalledWith(1, products[0]);
  });
});

describe('select', () => {
  it('shows the placeholder, opens on click, chooses, and closes on any click elsewhere', () => {
    const onChange = vi.fn();
    const options = [
      { label: 'UAT', value: 'uat' },
      { label: '生产', value: 'production' },
    ];
    const { rerender } = render(
      <div>
        <Select options={options} placeholder="请选择环境" onChange={onChange} />
        <p>outside</p>
      </div>,
    );
    expect(screen.getByRole('combobox').textContent).toBe('请选择环境');
    fireEvent.click(screen.getByRole('combobox'));
    fireEvent.click(screen.getByRole('option', { name: '生产' }));
    expect(onChange).toHaveBeenCalledWith('production', options[1]);
    expect(screen.queryByRole('listbox')).toBeNull();

    rerender(
      <div>
        <Select options={options} value="uat" onChange={onChange} />
        <p>outside</p>
      </div>,
    );
    expect(screen.getByRole('combobox').textContent).toBe('UAT');
    fireEvent.click(screen.getByRole('combobox'));
    expect(screen.getByRole('listbox')).toBeTruthy();
    fireEvent.mouseDown(screen.getByText('outside'));
    expect(screen.queryByRole('listbox')).toBeNull();
  });
});

describe('tooltip and button', () => {
  it('shows the tooltip while the pointer rests on the control', () => {
    render(
      <Tooltip title="保修查询路径" placement="top" align="right">
        <Button kind="light">?</Button>
      </Tooltip>,
    );
    expect(screen.queryByRole('tooltip')).toBeNull();
    fireEvent.mouseEnter(screen.getByRole('button'));
    expect(screen.getByRole('tooltip').textContent).toBe('保修查询路径');
    expect(screen.getByRole('tooltip').className).toContain('kv-tooltip-top');
    fireEvent.mouseLeave(screen.getByRole('button'));
    expect(screen.queryByRole('tooltip')).toBeNull();
  });

  it('a disabled green button does not react', () => {
    const onClick = vi.fn();
    render(<Button kind="green" fixedWidth disabled onClick={onClick}>开始检测</Button>);
    fireEvent.click(screen.getByRole('button'));
    expect(onClick).not.toHaveBeenCalled();
  });
});
