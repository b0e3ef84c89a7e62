import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '@testing-library/react';
import { SPLASH_HANDOVER_MS, useSplashHandover } from './useSplashHandover';
import { envelope, logLines, setupFakeBridge } from '../test/harness';

const OK = envelope(200, true);
const commandsOf = (fake: ReturnType<typeof setupFakeBridge>) =>
  fake.invocations.map((i) => i.command).filter((c) => c !== 'set_log');

function Host() {
  useSplashHandover();
  return null;
}

describe('splash hand-over of the main window', () => {
  afterEach(() => vi.useRealTimers());

  it('closes the splash and starts the media server one second after the page shows, once', async () => {
    vi.useFakeTimers();
    const fake = setupFakeBridge('main').onCommand('close_splashscreen', OK).onCommand('start_server', OK);
    const view = render(<Host />);
    await vi.advanceTimersByTimeAsync(SPLASH_HANDOVER_MS - 1);
    expect(commandsOf(fake)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(commandsOf(fake)).toEqual(['close_splashscreen', 'start_server']);
    view.rerender(<Host />);
    await vi.advanceTimersByTimeAsync(5 * SPLASH_HANDOVER_MS);
    expect(commandsOf(fake)).toHaveLength(2);
    // The replies go through the common command path: logged and parsed.
    expect(logLines(fake)).toContain(`info: wrappedInvoke rawRes -> close_splashscreen: ${OK}`);
    expect(logLines(fake)).toContain(`info: wrappedInvoke rawRes -> start_server: ${OK}`);
  });

  it('a page that goes before the second is up hands nothing over; a rejected call is swallowed', async () => {
    vi.useFakeTimers();
    const fake = setupFakeBridge('main');
    render(<Host />).unmount();
    await vi.advanceTimersByTimeAsync(2 * SPLASH_HANDOVER_MS);
    expect(commandsOf(fake)).toEqual([]);
    render(<Host />);
    await vi.advanceTimersByTimeAsync(SPLASH_HANDOVER_MS);
    expect(commandsOf(fake)).toEqual(['close_splashscreen', 'start_server']);
    expect(logLines(fake).filter((l) => l.startsWith('error: wrappedInvoke error close_splashscreen'))).toHaveLength(1);
  });
});
