import { createElement, type ComponentProps, type ReactElement } from 'react';
import { render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { SerialNumberDialog } from './dialogs/SerialNumberDialog';
import { ExceptionDialog } from './report/ExceptionDialog';

// Every value the serial inputs are drawn with, render by render: a frame drawn before an
// effect has filled the input in would show up here as an empty value.
const drawnValues = vi.hoisted(() => [] as string[]);
vi.mock('../../components', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../components')>();
  const Input = (props: ComponentProps<typeof actual.Input>) => {
    drawnValues.push(String(props.value));
    return createElement(actual.Input, props);
  };
  return { ...actual, Input };
});

const SERIAL = 'To be filled by O.E.M.';
const noop = () => {};
const dialogs: [string, (serial: string | undefined, open: boolean) => ReactElement][] = [
  [
    'exception dialog',
    (serial, open) => (
      <ExceptionDialog
        exception={open ? { isSDCardExist: false, isSNException: true } : undefined}
        serialNumber={serial}
        inputEmpty={false}
        onConfirm={noop}
        onInputFocus={noop}
        onClose={noop}
      />
    ),
  ],
  [
    'serial-number dialog',
    (serial, open) => <SerialNumberDialog open={open} serialNumber={serial} isException={() => true} onSave={noop} onClose={noop} />,
  ],
];

describe('a serial input opened after the page started', () => {
  it.each(dialogs)('%s: shows the serial of the opening from its first frame on', (_name, dialog) => {
    drawnValues.length = 0;
    // Mounted closed before the serial number was read, opened once it is known.
    const { rerender } = render(dialog(undefined, false));
    rerender(dialog(SERIAL, true));
    expect(drawnValues.length).toBeGreaterThan(0);
    expect(new Set(drawnValues)).toEqual(new Set([SERIAL]));

    // Closed and opened again with another serial: that one, from the first frame on.
    rerender(dialog(SERIAL, false));
    drawnValues.length = 0;
    rerender(dialog('C02XL0GHJGH5', true));
    expect(new Set(drawnValues)).toEqual(new Set(['C02XL0GHJGH5']));
  });
});
