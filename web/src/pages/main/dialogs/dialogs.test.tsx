import { describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { toastTexts } from '../../../test/harness';
import { Env } from '../../../types/enums';
import { EnvironmentDialog } from './EnvironmentDialog';
import { FeedbackDialog } from './FeedbackDialog';
import { ProductDialog } from './ProductDialog';
import { SerialNumberDialog } from './SerialNumberDialog';
import { WifiDialog } from './WifiDialog';

const confirm = () => fireEvent.click(screen.getByRole('button', { name: '确定' }));
const close = () => fireEvent.click(screen.getByRole('button', { name: '关闭' }));
const type = (input: HTMLElement, value: string) => fireEvent.change(input, { target: { value } });

describe('environment dialog', () => {
  it('asks the password, then switches the environment', async () => {
    const onChangeEnv = vi.fn();
    render(<EnvironmentDialog open currentEnv={Env.PROD} password="pw-1" onClose={vi.fn()} onChangeEnv={onChangeEnv} />);
    const input = screen.getByPlaceholderText('请输入密码');
    type(input, 'PW-1');
    confirm();
    expect((input as HTMLInputElement).value).toBe('密码错误');
    fireEvent.focus(input);
    expect((input as HTMLInputElement).value).toBe('');

    type(input, 'pw-1');
    confirm();
    expect(screen.getByText('切换环境')).toBeTruthy();
    expect(screen.getByRole('radio', { name: '生产' }).getAttribute('aria-checked')).toBe('true');
    fireEvent.click(screen.getByRole('radio', { name: 'UAT' }));
    await act(async () => confirm());
    expect(onChangeEnv).toHaveBeenCalledWith(Env.UAT);
  });

  it('keeps open on a mask click; closing starts again at the password', () => {
    const onClose = vi.fn();
    const { rerender } = render(<EnvironmentDialog open currentEnv={Env.UAT} password="pw" onClose={onClose} onChangeEnv={vi.fn()} />);
    fireEvent.click(screen.getByTestId('dialog-mask'));
    expect(onClose).not.toHaveBeenCalled();
    type(screen.getByPlaceholderText('请输入密码'), 'pw');
    confirm();
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    rerender(<EnvironmentDialog open={false} currentEnv={Env.UAT} password="pw" onClose={onClose} onChangeEnv={vi.fn()} />);
    rerender(<EnvironmentDialog open currentEnv={Env.UAT} password="pw" onClose={onClose} onChangeEnv={vi.fn()} />);
    expect(screen.getByText('输入密码')).toBeTruthy();
    expect((screen.getByPlaceholderText('请输入密码') as HTMLInputElement).value).toBe('');
  });

  it('taken off the screen past its password (another dialog took its place), it comes back at the password', () => {
    const props = { currentEnv: Env.UAT, password: 'pw', onClose: vi.fn(), onChangeEnv: vi.fn() };
    const { rerender } = render(<EnvironmentDialog open {...props} />);
    type(screen.getByPlaceholderText('请输入密码'), 'pw');
    confirm();
    expect(screen.getByText('切换环境')).toBeTruthy();
    rerender(<EnvironmentDialog open={false} {...props} />);
    rerender(<EnvironmentDialog open {...props} />);
    expect(screen.getByText('输入密码')).toBeTruthy();
    expect(screen.queryByRole('radio')).toBeNull();
    expect(props.onClose).not.toHaveBeenCalled();
  });
});

describe('Wi-Fi dialog', () => {
  it('is filled from the stored values; empty fields are marked and nothing is saved', async () => {
    const onSave = vi.fn(async () => true);
    render(<WifiDialog open stored={{ ssid: 'Shop', password: '' }} onClose={vi.fn()} onSave={onSave} />);
    const ssid = screen.getByPlaceholderText('请输入wifi名称') as HTMLInputElement;
    const password = screen.getByPlaceholderText('请输入wifi密码') as HTMLInputElement;
    expect(ssid.value).toBe('Shop');
    expect(password.type).toBe('password');
    await act(async () => confirm());
    expect(onSave).not.toHaveBeenCalled();
    expect(password.value).toBe('请输入wifi密码');
    expect(password.getAttribute('aria-invalid')).toBe('true');
    fireEvent.focus(password);
    expect(password.getAttribute('aria-invalid')).toBe('false');
  });

  it('saves both values, then closes; opened again it is empty', async () => {
    const onSave = vi.fn(async () => true);
    const onClose = vi.fn();
    const { rerender } = render(<WifiDialog open onClose={onClose} onSave={onSave} />);
    type(screen.getByPlaceholderText('请输入wifi名称'), 'Shop-5G');
    type(screen.getByPlaceholderText('请输入wifi密码'), 'secret');
    await act(async () => confirm());
    expect(onSave).toHaveBeenCalledWith({ ssid: 'Shop-5G', password: 'secret' });
    expect(onClose).toHaveBeenCalled();
    rerender(<WifiDialog open={false} onClose={onClose} onSave={onSave} />);
    rerender(<WifiDialog open onClose={onClose} onSave={onSave} />);
    expect((screen.getByPlaceholderText('请输入wifi名称') as HTMLInputElement).value).toBe('');
  });

  it('stays open and usable when the values could not be stored', async () => {
    const onSave = vi.fn(async () => false);
    const onClose = vi.fn();
    render(<WifiDialog open onClose={onClose} onSave={onSave} />);
    type(screen.getByPlaceholderText('请输入wifi名称'), 'Shop-5G');
    type(screen.getByPlaceholderText('请输入wifi密码'), 'secret');
    await act(async () => confirm());
    await act(async () => confirm());
    expect(onSave).toHaveBeenCalledTimes(2);
    expect(onClose).not.toHaveBeenCalled();
    expect((screen.getByPlaceholderText('请输入wifi名称') as HTMLInputElement).value).toBe('Shop-5G');
  });
});

describe('feedback dialog', () => {
  it.each([
    [true, '反馈提交成功', 1],
    [false, '反馈提交失败', 0],
  ])('sent = %s: toast %s', async (sent, text, closes) => {
    const onSubmit = vi.fn(async () => sent);
    const onClose = vi.fn();
    render(<FeedbackDialog open onClose={onClose} onSubmit={onSubmit} />);
    type(screen.getByPlaceholderText('请描述问题'), '键盘有问题');
    await act(async () => confirm());
    expect(onSubmit).toHaveBeenCalledWith('键盘有问题');
    await waitFor(() => expect(toastTexts()).toEqual([text]));
    expect(onClose).toHaveBeenCalledTimes(closes);
    expect(document.querySelector('.kv-loading-mask')).toBeNull();
  });
});

describe('product dialog', () => {
  const products = [
    { productId: 1, categoryId: 5, productName: 'A' },
    { productId: 0, categoryId: 5, productName: '无法确认此型号' },
  ];

  it('cannot be closed or confirmed before a first choice', () => {
    const onClose = vi.fn();
    const onSelect = vi.fn();
    render(<ProductDialog open products={products} onSelect={onSelect} onClose={onClose} />);
    expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('900');
    close();
    fireEvent.click(screen.getByTestId('dialog-mask'));
    confirm();
    expect(toastTexts()).toEqual(['请选择型号', '请选择型号', '请选择型号']);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('radio', { name: '无法确认此型号' }));
    confirm();
    expect(onSelect).toHaveBeenCalledWith(products[1]);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('is preset to the chosen product and closes freely then', () => {
    const onClose = vi.fn();
    render(<ProductDialog open products={products} selected={products[0]} onSelect={vi.fn()} onClose={onClose} />);
    expect(screen.getByRole('radio', { name: 'A' }).getAttribute('aria-checked')).toBe('true');
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(toastTexts()).toEqual([]);
  });
});

describe('serial-number dialog', () => {
  it('refuses placeholders and empty input, then replaces the serial', () => {
    const onSave = vi.fn();
    const isException = (sn: string) => sn === '' || sn === 'unknown';
    render(<SerialNumberDialog open serialNumber="unknown" isException={isException} onSave={onSave} onClose={vi.fn()} />);
    const input = screen.getByPlaceholderText('请输入sn号') as HTMLInputElement;
    expect(input.value).toBe('unknown');
    confirm();
    expect(input.value).toBe('sn号异常');
    fireEvent.focus(input);
    type(input, '');
    confirm();
    expect(input.value).toBe('请输入sn号');
    fireEvent.focus(input);
    type(input, 'C02XK1ABJGH5');
    confirm();
    expect(onSave).toHaveBeenCalledWith('C02XK1ABJGH5');
  });
});
