import { describe, expect, it } from 'vitest';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { GlobalProvider, useGlobalContext } from './GlobalContext';
import { envelope, logLines, setupFakeBridge, toastTexts } from '../test/harness';
import { Env } from '../types/enums';

const wrapper = ({ children }: { children: ReactNode }) => <GlobalProvider>{children}</GlobalProvider>;

function renderGlobal() {
  return renderHook(() => useGlobalContext(), { wrapper });
}

const WIFI = { ssid: 'Station-5G', password: 's3cret pass' };

describe('settings files', () => {
  it('initWifi joins the saved network, stores it and logs the name only', async () => {
    const fake = setupFakeBridge().putFile('settings/wifi-setting.json', JSON.stringify(WIFI));
    fake.onCommand('connect_wifi', envelope(500, undefined, 'join failed'));
    const { result } = renderGlobal();

    await act(() => result.current.initWifi());

    expect(fake.calls('connect_wifi')).toEqual([WIFI]);
    expect(result.current.wifiData).toEqual(WIFI);
    expect(logLines(fake)).toContain('info: initWifiData -> Station-5G');
    expect(logLines(fake).some((line) => line.includes(WIFI.password))).toBe(false);
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    ['no settings file', undefined],
    ['a settings file that is not JSON', '{"ssid": "x", "password": "leak-me'],
  ])('initWifi with %s joins nothing', async (_name, content) => {
    const fake = setupFakeBridge().onCommand('connect_wifi', envelope(200, true));
    if (content !== undefined) fake.putFile('settings/wifi-setting.json', content);
    const { result } = renderGlobal();

    await act(() => result.current.initWifi());

    expect(fake.calls('connect_wifi')).toEqual([]);
    expect(result.current.wifiData).toBeUndefined();
    expect(toastTexts()).toEqual([]);
    expect(logLines(fake).some((line) => line.includes('leak-me'))).toBe(false);
  });

  it('onChangeWifiSetting writes the file owner-only with a two-space indent, then joins', async () => {
    const fake = setupFakeBridge().onCommand('connect_wifi', envelope(200, true));
    const { result } = renderGlobal();

    await act(() => result.current.onChangeWifiSetting(WIFI));

    const file = fake.fileStore.get('settings/wifi-setting.json');
    expect(file?.ownerOnly).toBe(true);
    expect(fake.fileText('settings/wifi-setting.json')).toBe('{\n  "ssid": "Station-5G",\n  "password": "s3cret pass"\n}');
    expect(fake.calls('connect_wifi')).toEqual([WIFI]);
    expect(result.current.wifiData).toEqual(WIFI);
    expect(logLines(fake)).toContain('info: changeWifiData -> Station-5G');
    expect(logLines(fake).some((line) => line.includes(WIFI.password))).toBe(false);
  });

  it('onChangeEnv writes the bare word and is read back at the next start', async () => {
    const fake = setupFakeBridge();
    const { result } = renderGlobal();

    await act(() => result.current.onChangeEnv(Env.UAT));
    expect(fake.fileText('settings/env.txt')).toBe('uat');
    expect(result.current.env).toBe('uat');
    expect(logLines(fake)).toContain('info: changeEnv -> uat');

    const again = renderGlobal();
    await act(async () => {
      await again.result.current.initGlobalData();
    });
    expect(again.result.current.env).toBe('uat');
  });
});

describe('online flag', () => {
  it('starts from the platform flag and, once online, stays online', async () => {
    setupFakeBridge();
    const original = Object.getOwnPropertyDescriptor(Navigator.prototype, 'onLine');
    let online = false;
    Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => online });
    try {
      const { result } = renderGlobal();
      expect(result.current.isOnline).toBe(false);
      online = true;
      act(() => {
        window.dispatchEvent(new Event('online'));
      });
      await waitFor(() => expect(result.current.isOnline).toBe(true));
      online = false;
      act(() => {
        window.dispatchEvent(new Event('offline'));
      });
      expect(result.current.isOnline).toBe(true);
    } finally {
      delete (navigator as unknown as Record<string, unknown>).onLine;
      if (original) Object.defineProperty(Navigator.prototype, 'onLine', original);
    }
  });
});
