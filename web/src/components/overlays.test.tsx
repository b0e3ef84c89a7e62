import { describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Dialog } from './Dialog';
import { showDialog } from './showDialog';
import { showLoading } from './loading';
import { toast, TOAST_DURATION_MS } from './toast';

describe('Dialog', () => {
  it('closes on a mask click but not on a click inside the box', () => {
    const onClose = vi.fn();
    render(<Dialog open title="标题" onClose={onClose}>内容</Dialog>);
    fireEvent.click(screen.getByText('内容'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('dialog-mask'));
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('keeps open on a mask click when switched off; has its own stacking order and labels', () => {
    const onClose = vi.fn();
    const onConfirm = vi.fn();
    const { rerender } = render(
      <Dialog open maskClosable={false} zIndex={800} onClose={onClose} onConfirm={onConfirm}>x</Dialog>,
    );
    fireEvent.click(screen.getByTestId('dialog-mask'));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('800');
    fireEvent.click(screen.getByRole('button', { name: '确定' }));
    expect(onConfirm).toHaveBeenCalledTimes(1);

    rerender(<Dialog open confirmText="继续生成质检APP报告">x</Dialog>);
    expect(screen.getByRole('button', { name: '继续生成质检APP报告' })).toBeTruthy();
    rerender(<Dialog open hideFooter>x</Dialog>);
    expect(screen.queryByRole('button', { name: '确定' })).toBeNull();
    rerender(<Dialog open={false}>x</Dialog>);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('showDialog', () => {
  it('removes itself after a handler has run, unless the handler answers false', async () => {
    let answer: boolean | undefined = false;
    const onConfirm = vi.fn(() => answer);
    act(() => {
      showDialog({ title: '更新提示', content: '查询到新版本', confirmText: '立即下载', zIndex: 1000, onConfirm });
    });
    const confirm = await screen.findByRole('button', { name: '立即下载' });
    expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('1000');

    await act(async () => fireEvent.click(confirm));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).not.toBeNull();

    answer = undefined;
    await act(async () => fireEvent.click(confirm));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(document.body.children).toHaveLength(0);
  });

  it('the close button without a handler removes it too', async () => {
    act(() => {
      showDialog({ title: '提示', content: '未检测到蓝牙', confirmText: '知道了' });
    });
    await act(async () => fireEvent.click(await screen.findByRole('button', { name: '关闭' })));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });
});

describe('showLoading', () => {
  it('shows the tip over a mask that swallows clicks, until removed', () => {
    const behind = vi.fn();
    document.body.addEventListener('click', behind);
    const remove = showLoading('正在生成质检APP报告…');
    expect(screen.getByText('正在生成质检APP报告…')).toBeTruthy();
    fireEvent.click(screen.getByRole('progressbar'));
    expect(behind).not.toHaveBeenCalled();
    remove();
    expect(screen.queryByRole('progressbar')).toBeNull();
    document.body.removeEventListener('click', behind);
  });
});

describe('toast', () => {
  it('stacks each message in its own layer and removes it after 2000 ms', () => {
    vi.useFakeTimers();
    try {
      toast('一');
      vi.advanceTimersByTime(1000);
      toast('二');
      expect(document.querySelectorAll('.kv-toast-layer')).toHaveLength(2);
      vi.advanceTimersByTime(TOAST_DURATION_MS - 1000);
      expect([...document.querySelectorAll('.kv-toast')].map((node) => node.textContent)).toEqual(['二']);
      vi.advanceTimersByTime(1000);
      expect(document.querySelectorAll('.kv-toast-layer')).toHaveLength(0);
    } finally {
      vi.useRealTimers();
    }
  });
});
