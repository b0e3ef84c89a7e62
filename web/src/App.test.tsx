import { describe, expect, it } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { App, UNSUPPORTED_OS_TEXT } from './App';
import { logLines, setupFakeBridge } from './test/harness';
import { http } from './utils/http';
import { ROUTER_FUTURE } from './router/future';


function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]} future={ROUTER_FUTURE}>
      <App />
    </MemoryRouter>,
  );
}

function withLeftovers(label: string) {
  return setupFakeBridge(label)
    .putFile('inspection/mic.wav', 'x')
    .putFile('snapshot/snapshot-1.png', 'x')
    .putFile('settings/env.txt', 'production');
}

describe('window start-up', () => {
  it('main window empties inspection and snapshot, then shows its page', async () => {
    const fake = withLeftovers('main');
    renderAt('/');
    expect(await screen.findByTestId('logo-area')).toBeTruthy();
    await waitFor(() => expect(fake.fileStore.size).toBe(1));
    expect([...fake.fileStore.keys()]).toEqual(['settings/env.txt']);
    expect(fake.folders.has('inspection') || fake.folders.has('snapshot')).toBe(false);
  });

  it('/screen-test leaves the folders untouched and shows its route', async () => {
    const fake = withLeftovers('screenTest');
    renderAt('/screen-test');
    expect(await screen.findByText('纯红色', { selector: '.kv-screen-caption' })).toBeTruthy();
    expect(fake.fileStore.size).toBe(3);
  });

  it('/inspection/keyboard leaves the folders untouched and waits blank for its start data', async () => {
    const fake = withLeftovers('inspection');
    renderAt('/inspection/keyboard');
    await waitFor(() => expect(fake.emitted.map((e) => e.event)).toContain('inspectionReady'));
    expect(document.querySelector('.kv-inspection')).toBeNull();
    expect(fake.fileStore.size).toBe(3);
  });

  it('reads the environment and facts, logs them and configures the gateway client', async () => {
    const fake = setupFakeBridge().putFile('settings/env.txt', 'uat');
    fake.factValues = { appName: 'Kelvra', appVersion: '2.1.4', osType: 'Darwin', osVersion: '14.5' };
    renderAt('/');
    await screen.findByTestId('logo-area');

    const lines = logLines(fake);
    expect(lines).toContain('info: initGlobalData -> env-uat osType-Mac osVersion-14.5 appVersion-2.1.4 appName-Kelvra');
    expect(lines).toContain(
      'info: App Init -> {"env":"uat","osType":"Mac","osVersion":"14.5","appInfo":{"appName":"Kelvra","appVersion":"2.1.4"}}',
    );
    expect(http.mode).toBe('uat');
    expect(http.headers).toMatchObject({
      'Content-type': 'application/json',
      'cache-control': 'no-cache',
      'app-id': 'hxd079794',
      'App-Version': '2.1.4',
      Platform: 'Mac',
      'user-agent': 'Dazove_Dizazodava_Mac/2.1.4/(Mac 14.5)',
    });
  });

  it('defaults to production without env.txt', async () => {
    const fake = setupFakeBridge();
    renderAt('/');
    await screen.findByTestId('logo-area');
    expect(http.mode).toBe('production');
    expect(logLines(fake).some((line) => line.includes('env-production osType-Mac'))).toBe(true);
  });

  it.each([
    ['a word other than the two', 'staging', 'warn: initGlobalData -> unknown environment "staging", keeping production'],
    ['a line end after the word', 'uat\n', 'warn: initGlobalData -> unknown environment "uat\\n", keeping production'],
  ])('env.txt with %s keeps production', async (_name, content, warning) => {
    const fake = setupFakeBridge().putFile('settings/env.txt', content);
    renderAt('/');
    await screen.findByTestId('logo-area');
    expect(http.mode).toBe('production');
    expect(logLines(fake)).toContain(warning);
  });

  it('an unreadable env.txt keeps production and the window still starts', async () => {
    const fake = setupFakeBridge().putFile('settings/env.txt', 'uat');
    fake.files.readText = () => Promise.reject(new Error('permission denied'));
    renderAt('/');
    await screen.findByTestId('logo-area');
    expect(http.mode).toBe('production');
  });

  it.each(['Linux', 'FreeBSD'])('shows only the unsupported text on %s', async (osType) => {
    const fake = setupFakeBridge();
    fake.factValues.osType = osType;
    const { container } = renderAt('/');
    expect(await screen.findByText(UNSUPPORTED_OS_TEXT)).toBeTruthy();
    expect(container.textContent).toBe(UNSUPPORTED_OS_TEXT);
  });

  it('shows nothing until the global data is read, and suppresses the context menu', async () => {
    const fake = setupFakeBridge();
    let releaseOsType: (kind: string) => void = () => {};
    fake.facts.osType = () => new Promise<string>((resolve) => (releaseOsType = resolve));
    const { container } = renderAt('/');
    await waitFor(() => expect(fake.calls('set_log')).toHaveLength(0));
    expect(container.innerHTML).toBe('');

    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);

    releaseOsType('Windows_NT');
    expect(await screen.findByTestId('logo-area')).toBeTruthy();
    expect(http.headers.Platform).toBe('Windows');
  });
});
