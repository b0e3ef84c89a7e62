import { describe, expect, it } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { envelope, setupFakeBridge } from '../../../test/harness';
import { useSoftwareList } from '../hooks/useSoftwareList';
import { SoftwareDialog } from './SoftwareDialog';

const APPS = [
  { name: 'Kelvra', id: 'com.kelvra', path: '/Applications/Kelvra.app', unlocalized_name: 'Kelvra' },
  { name: '微信', id: 'com.tencent.xinWeChat', path: '/Applications/WeChat.app', unlocalized_name: 'WeChat' },
  { name: 'Slack', id: 'com.slack', path: '/Applications/Slack.app', unlocalized_name: 'Slack' },
];

function Harness() {
  const [open, setOpen] = useState(false);
  const list = useSoftwareList('Kelvra');
  return (
    <>
      <button
        type="button"
        onClick={() => {
          setOpen(true);
          void list.load();
        }}
      >
        open
      </button>
      <SoftwareDialog
        open={open}
        entries={list.entries}
        loading={list.loading}
        isRemoving={list.isRemoving}
        onRefresh={() => void list.load()}
        onUninstall={(entry) => void list.uninstall(entry)}
        onClose={() => {
          list.clear();
          setOpen(false);
        }}
      />
    </>
  );
}

/** A command reply that waits until released. */
function gate() {
  let release: (reply: string) => void = () => undefined;
  const promise = new Promise<string>((resolve) => (release = resolve));
  return { promise, release: (reply: string) => release(reply) };
}

const names = () => [...document.querySelectorAll('.kv-software-name')].map((n) => n.textContent);

describe('software dialog', () => {
  it('lists without the station; two quick refreshes send one request', async () => {
    const fake = setupFakeBridge();
    let pending = gate();
    fake.onCommand('get_applications', () => pending.promise);
    render(<Harness />);
    fireEvent.click(screen.getByText('open'));
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    await act(async () => pending.release(envelope(200, APPS)));
    await waitFor(() => expect(names()).toEqual(['微信', 'Slack']));
    expect(fake.calls('get_applications')).toHaveLength(1);

    pending = gate();
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    await act(async () => pending.release(envelope(500, undefined, 'boom')));
    await waitFor(() => expect(names()).toEqual([]));
    expect(fake.calls('get_applications')).toHaveLength(2);
  });

  it('says so when nothing is left to manage, but not while the list loads', async () => {
    const fake = setupFakeBridge();
    const pending = gate();
    fake.onCommand('get_applications', () => pending.promise);
    render(<Harness />);
    fireEvent.click(screen.getByText('open'));
    expect(screen.queryByText('暂无可管理的软件')).toBeNull();
    await act(async () => pending.release(envelope(200, [APPS[0]])));
    await waitFor(() => expect(screen.getByText('暂无可管理的软件')).toBeTruthy());
    expect(names()).toEqual([]);

    fake.onCommand('get_applications', envelope(200, APPS));
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    await waitFor(() => expect(names()).toEqual(['微信', 'Slack']));
    expect(screen.queryByText('暂无可管理的软件')).toBeNull();
  });

  it('removes a row once, greys it meanwhile, keeps it listed until a refresh', async () => {
    const fake = setupFakeBridge().onCommand('get_applications', envelope(200, APPS));
    const removal = gate();
    fake.onCommand('run_uninstaller', () => removal.promise);
    render(<Harness />);
    fireEvent.click(screen.getByText('open'));
    await waitFor(() => expect(names()).toEqual(['微信', 'Slack']));

    const uninstall = () => screen.getAllByRole('button', { name: '卸载' })[0] as HTMLButtonElement;
    fireEvent.click(uninstall());
    await waitFor(() => expect(uninstall().disabled).toBe(true));
    fireEvent.click(uninstall());
    expect(fake.calls('run_uninstaller')).toEqual([{ app: APPS[1] }]);
    await act(async () => removal.release(envelope(500, undefined, 'failed')));
    await waitFor(() => expect(uninstall().disabled).toBe(false));
    expect(names()).toEqual(['微信', 'Slack']);
    expect(fake.calls('get_applications')).toHaveLength(1);

    fake.onCommand('get_applications', envelope(200, [APPS[0], APPS[2]]));
    fireEvent.click(screen.getByRole('button', { name: '刷新' }));
    await waitFor(() => expect(names()).toEqual(['Slack']));
  });

  it('closing empties the list; the next opening loads afresh', async () => {
    const fake = setupFakeBridge().onCommand('get_applications', envelope(200, APPS));
    render(<Harness />);
    fireEvent.click(screen.getByText('open'));
    await waitFor(() => expect(names()).toHaveLength(2));
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    expect(screen.queryByTestId('software-list')).toBeNull();
    fake.onCommand('get_applications', envelope(200, [APPS[2]]));
    fireEvent.click(screen.getByText('open'));
    await waitFor(() => expect(names()).toEqual(['Slack']));
    expect(fake.calls('get_applications')).toHaveLength(2);
  });
});
