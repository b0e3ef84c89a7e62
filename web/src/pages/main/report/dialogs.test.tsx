import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ExceptionDialog } from './ExceptionDialog';
import { ReportCodeDialog } from './ReportCodeDialog';

const drawn = vi.hoisted(() => ({ qr: [] as string[], barcodes: [] as string[] }));
vi.mock('../../../features/report/symbols', () => ({
  qrCodeSvg: async (text: string) => {
    drawn.qr.push(text);
    return '<svg data-testid="qr-svg" width="224" height="224"></svg>';
  },
  drawBarcode: (_target: SVGSVGElement, text: string) => drawn.barcodes.push(text),
}));

describe('ReportCodeDialog', () => {
  it('draws the QR text and the number once open; mask and close button both close it', async () => {
    const onClose = vi.fn();
    const { rerender } = render(<ReportCodeDialog qrText="QR" onClose={onClose} />);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(drawn.qr).toEqual([]);

    rerender(<ReportCodeDialog reportNo="LR1" qrText="QR-LR1" onClose={onClose} />);
    expect(screen.getByText('生成报告成功')).toBeTruthy();
    expect(screen.getByText('二维码扫码区')).toBeTruthy();
    expect(screen.getByText('条形码扫码区')).toBeTruthy();
    await waitFor(() => expect(screen.getByTestId('qr-svg')).toBeTruthy());
    expect(drawn).toEqual({ qr: ['QR-LR1'], barcodes: ['LR1'] });
    expect(screen.queryByRole('button', { name: '确定' })).toBeNull();

    fireEvent.click(screen.getByTestId('dialog-mask'));
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe('ExceptionDialog', () => {
  const handlers = () => ({ onConfirm: vi.fn(), onInputFocus: vi.fn(), onClose: vi.fn() });

  it.each([
    [{ isSDCardExist: true, isSNException: false }, ['未拔出SD卡'], false],
    [{ isSDCardExist: false, isSNException: true }, ['SN号获取有问题'], true],
    [{ isSDCardExist: true, isSNException: true }, ['未拔出SD卡', 'SN号获取有问题'], true],
  ])('%j shows its lines (input: %s)', (exception, highlights, hasInput) => {
    render(<ExceptionDialog exception={exception} serialNumber="To be filled by O.E.M." inputEmpty={false} {...handlers()} />);
    expect(screen.getByText('操作提示')).toBeTruthy();
    expect([...document.querySelectorAll('.kv-report-exception-highlight')].map((node) => node.textContent)).toEqual(highlights);
    expect(screen.queryByPlaceholderText('请输入sn号') !== null).toBe(hasInput);
  });

  it('the input starts at the serial; confirm hands over the typed text; the mask does not close', () => {
    const props = handlers();
    render(<ExceptionDialog exception={{ isSDCardExist: false, isSNException: true }} serialNumber="123456" inputEmpty={false} {...props} />);
    const input = screen.getByPlaceholderText<HTMLInputElement>('请输入sn号');
    expect(input.value).toBe('123456');
    fireEvent.change(input, { target: { value: 'C02XL0GHJGH5' } });
    fireEvent.click(screen.getByRole('button', { name: '继续生成质检APP报告' }));
    expect(props.onConfirm).toHaveBeenCalledWith('C02XL0GHJGH5');
    fireEvent.click(screen.getByTestId('dialog-mask'));
    expect(props.onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  it('an empty input shows the error state until focused', () => {
    const props = handlers();
    render(<ExceptionDialog exception={{ isSDCardExist: false, isSNException: true }} serialNumber="" inputEmpty {...props} />);
    const input = screen.getByPlaceholderText<HTMLInputElement>('请输入sn号');
    expect(input.getAttribute('aria-invalid')).toBe('true');
    fireEvent.focus(input);
    expect(props.onInputFocus).toHaveBeenCalled();
  });
});
