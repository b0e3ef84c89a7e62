import { createElement, type ReactElement } from 'react';
import { render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { MatchedProduct } from '../../types/server';
import { ProductDialog } from './dialogs/ProductDialog';
import { SerialNumberDialog } from './dialogs/SerialNumberDialog';
import { ExceptionDialog } from './report/ExceptionDialog';

// Every value the dialogs' inputs are drawn with, render by render: a frame drawn before an
// effect has set the input's starting value would show up here as another value.
const drawnValues = vi.hoisted(() => [] as unknown[]);
vi.mock('../../components', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../components')>();
  const recording =
    <P extends { value?: unknown }>(Component: (props: P) => ReactElement | null) =>
    (props: P) => {
      drawnValues.push(props.value);
      return createElement(Component, props);
    };
  return { ...actual, Input: recording(actual.Input), RadioGroup: recording(actual.RadioGroup) };
});

const noop = () => {};
const products: MatchedProduct[] = [
  { categoryId: 5, productId: 51601, productName: 'MacBook Pro 16英寸 2019 (i9)' },
  { categoryId: 5, productId: 51602, productName: 'MacBook Pro 16英寸 2019 (i7)' },
];
const productAt = (value: string | undefined) => products.find((product) => product.productName === value);

/** Each dialog as rendered with a starting value (undefined: not known yet), open or closed, and the value its input draws. */
const dialogs: [string, (value: string | undefined, open: boolean) => ReactElement, (value: string) => unknown][] = [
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
    (serial) => serial,
  ],
  [
    'serial-number dialog',
    (serial, open) => <SerialNumberDialog open={open} serialNumber={serial} isException={() => true} onSave={noop} onClose={noop} />,
    (serial) => serial,
  ],
  [
    'product dialog',
    (name, open) => <ProductDialog open={open} products={products} selected={productAt(name)} onSelect={noop} onClose={noop} />,
    (name) => productAt(name)?.productId,
  ],
];

describe('a dialog opened after the page started', () => {
  it.each(dialogs)('%s: draws the starting value of its opening from the first frame on', (_name, dialog, drawn) => {
    const [first, second] = [products[0].productName, products[1].productName];
    drawnValues.length = 0;
    // Mounted closed before the value was known, opened once it is.
    const { rerender } = render(dialog(undefined, false));
    rerender(dialog(first, true));
    expect(drawnValues.length).toBeGreaterThan(0);
    expect(new Set(drawnValues)).toEqual(new Set([drawn(first)]));

    // Closed, and opened again with another value: that one, from the first frame on.
    rerender(dialog(first, false));
    drawnValues.length = 0;
    rerender(dialog(second, true));
    expect(new Set(drawnValues)).toEqual(new Set([drawn(second)]));
  });
});
