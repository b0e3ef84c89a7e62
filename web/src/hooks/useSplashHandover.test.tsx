import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '@testing-library/react';
import { SPLASH_HANDOVER_MS, useSplashHandover } from './useSplashHandover';
import { setupFakeBridge } from '../test/harness';

function Host() {
  useSplashHandover();
  return null;
}

describe('splash hand-over of the main window', () => {
  afterEach(() => vi.useRealTimers());

  it('closes the splash and starts the media server one second after the page shows, once', async () => {
    vi.useFakeTimers();
    const fake = setupFakeBridge('main').onCommand('close_splashscreen', null).onCommand('start_server', null);
    const view = render(<Host />);
    await vi.advanceTimersByTimeAsync(SPLASH_HANDOVER_MS - 1);
    expect(fake.invocations.map((i) => i.command)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.invocations.map((i) => i.command)).toEqual(['close_splashscreen', 'start_server']);
    view.rerender(<Host />);
    await vi.advanceTimersByTimeAsync(5 * SPLASH_HANDOVER_MS);
    expect(fake.invocations).toHaveLength(2);
  });

  it('a page that goes before the second is up hands nothing over; a rejected call is swallowed', async () => {
    vi.useFakeTimers();
    const fake = setupFakeBridge('main');
    render(<Host />).unmount();
    await vi.advanceTimersByTimeAsync(2 * SPLASH_HANDOVER_MS);
    expect(fake.invocations).toEqual([]);
    render(<Host />);
    await vi.advanceTimersByTimeAsync(SPLASH_HANDOVER_MS);
    expect(fake.invocations.map((i) => i.command)).toEqual(['close_splashscreen', 'start_server']);
  });
});
