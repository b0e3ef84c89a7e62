import { afterEach, describe, expect, it } from 'vitest';
import { NO_BRIDGE } from './bridge';
import { invoke, listen, files, httpRequest, facts, openUrl, createWindow, currentWindowLabel } from './index';
import { installFakeBridge } from './fake';

describe('platform calls without the shell bridge', () => {
  afterEach(() => {
    delete window.__KELVRA__;
  });

  it('reject instead of throwing, so callers handle one failure path', async () => {
    delete window.__KELVRA__;
    const calls: Array<[string, () => Promise<unknown>]> = [
      ['invoke', () => invoke('get_os_info')],
      ['listen', () => listen('usb_data', () => undefined)],
      ['files.readText', () => files.readText('a.txt')],
      ['httpRequest', () => httpRequest({ url: 'http://127.0.0.1:1/', method: 'GET' })],
      ['facts.osType', () => facts.osType()],
      ['openUrl', () => openUrl('https://example.com/')],
      ['createWindow', () => createWindow('probe', { url: '/screen-test' })],
    ];
    for (const [name, call] of calls) {
      let promise: Promise<unknown> | undefined;
      expect(() => (promise = call()), name).not.toThrow();
      await expect(promise, name).rejects.toThrow(NO_BRIDGE);
    }
    expect(() => currentWindowLabel()).toThrow(NO_BRIDGE);
  });

  it('a bridge member that throws synchronously also comes back as a rejection', async () => {
    const fake = installFakeBridge('main');
    fake.invoke = () => {
      throw new Error('bridge broken');
    };
    let promise: Promise<unknown> | undefined;
    expect(() => (promise = invoke('get_os_info'))).not.toThrow();
    await expect(promise).rejects.toThrow('bridge broken');
  });
});
