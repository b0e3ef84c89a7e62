import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { setupFakeBridge } from '../../test/harness';
import ScreenTestPage from './ScreenTestPage';

function page() {
  return document.querySelector('.kv-screen-test') as HTMLElement;
}
const fill = () => page().style.background;
const caption = () => document.querySelector('.kv-screen-caption')?.textContent;
const controlsVisible = () =>
  [...document.querySelectorAll('.kv-screen-bar')].every((bar) => bar.classList.contains('kv-screen-bar-visible'));

describe('screen colour test', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('cycles the four colours by clicks on the colour area and returns to red', () => {
    setupFakeBridge('screenTest');
    render(<ScreenTestPage />);
    const seen = [caption()];
    for (let i = 0; i < 4; i += 1) {
      fireEvent.click(page());
      seen.push(caption());
    }
    expect(seen).toEqual(['纯红色', '纯绿色', '纯白色', '纯黑色', '纯红色']);
    expect(fill()).toMatch(/255, 0, 0|#ff0000/i);
  });

  it('shows the controls for 1000 ms after the start and after each pointer movement', () => {
    setupFakeBridge('screenTest');
    render(<ScreenTestPage />);
    expect(controlsVisible()).toBe(true);
    act(() => vi.advanceTimersByTime(999));
    expect(controlsVisible()).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(controlsVisible()).toBe(false);

    fireEvent.mouseMove(page());
    act(() => vi.advanceTimersByTime(600));
    fireEvent.mouseMove(page());
    act(() => vi.advanceTimersByTime(600));
    expect(controlsVisible()).toBe(true);
    act(() => vi.advanceTimersByTime(400));
    expect(controlsVisible()).toBe(false);
  });

  it('selects a colour by its button without advancing; the current one leaves it unchanged', () => {
    setupFakeBridge('screenTest');
    render(<ScreenTestPage />);
    fireEvent.click(screen.getByRole('button', { name: '纯白色' }));
    expect(caption()).toBe('纯白色');
    fireEvent.click(screen.getByRole('button', { name: '纯白色' }));
    expect(caption()).toBe('纯白色');
    expect(screen.getByRole('button', { name: '纯白色' }).className).toContain('kv-screen-color-current');
  });

  it('closes its own window from the close image and ignores keys', async () => {
    const fake = setupFakeBridge('screenTest');
    const close = vi.spyOn(fake.windows, 'close');
    render(<ScreenTestPage />);
    fireEvent.click(page());
    fireEvent.keyDown(window, { key: 'Escape', code: 'Escape' });
    expect(close).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(close).toHaveBeenCalledWith('screenTest');
    expect(caption()).toBe('纯红色');
  });
});
