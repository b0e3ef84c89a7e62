import { describe, expect, it } from 'vitest';
import { envelope, logLines, setupFakeBridge, toastTexts } from '../test/harness';
import { wrappedInvoke, wrappedListen } from './wrappedInvoke';
import type { InvokeParsedResponse } from '../types/invoke';

describe('wrappedInvoke', () => {
  it('parses the envelope and logs start, raw and output lines', async () => {
    const fake = setupFakeBridge();
    const raw = envelope(200, { serialNumber: 'C02X' });
    fake.onCommand('get_hardware_info', raw);

    const result = await wrappedInvoke('get_hardware_info', { a: 1 });

    expect(result).toEqual({ data: { serialNumber: 'C02X' }, code: 200, resultMessage: '', isSucceed: true });
    expect(fake.calls('get_hardware_info')).toEqual([{ a: 1 }]);
    expect(logLines(fake)).toEqual([
      'info: wrappedInvoke start -> get_hardware_info',
      `info: wrappedInvoke rawRes -> get_hardware_info: ${raw}`,
      'info: wrappedInvoke outputRes -> get_hardware_info: {"data":{"serialNumber":"C02X"},"code":200,"resultMessage":"","isSucceed":true}',
    ]);
  });

  it.each([
    { name: 'code 201 is not a success', code: 201, message: '', toastShown: '系统异常！' },
    { name: 'failure with a message', code: 500, message: 'get_x: IoError', toastShown: 'get_x: IoError' },
  ])('$name', async ({ code, message, toastShown }) => {
    const fake = setupFakeBridge();
    fake.onCommand('get_x', envelope(code, undefined, message));

    const silent = await wrappedInvoke('get_x');
    expect(silent?.isSucceed).toBe(false);
    expect(toastTexts()).toEqual([]);

    const loud = await wrappedInvoke('get_x', undefined, true);
    expect(loud).toMatchObject({ code, isSucceed: false });
    expect(toastTexts()).toEqual([toastShown]);
  });

  it.each([
    { name: 'a refused command', reply: () => Promise.reject('command get_y not found'), error: '"command get_y not found"' },
    { name: 'a reply that is not JSON', reply: () => 'not json', error: '{"name":"SyntaxError"' },
    { name: 'a JSON reply that is not an object', reply: () => '42', error: '{"name":"Error"' },
  ])('resolves to nothing for $name and logs the error', async ({ reply, error }) => {
    const fake = setupFakeBridge();
    fake.onCommand('get_y', reply as () => Promise<string>);

    expect(await wrappedInvoke('get_y')).toBeUndefined();
    expect(toastTexts()).toEqual([]);
    const errors = logLines(fake).filter((line) => line.startsWith('error:'));
    expect(errors).toHaveLength(1);
    expect(errors[0]).toContain(`error: wrappedInvoke error get_y -> error: ${error}`);

    await wrappedInvoke('get_y', undefined, true);
    expect(toastTexts()).toEqual(['系统异常！']);
  });
});

describe('wrappedListen', () => {
  it('delivers parsed envelopes and nothing for an unparsable payload', async () => {
    const fake = setupFakeBridge();
    const received: Array<InvokeParsedResponse | undefined> = [];
    const unlisten = await wrappedListen('usb_data', (response) => received.push(response));

    fake.deliver('usb_data', envelope(200, [{ name: 'hub' }]));
    fake.deliver('usb_data', '{broken');
    unlisten();
    fake.deliver('usb_data', envelope(200, []));

    expect(received).toEqual([{ data: [{ name: 'hub' }], code: 200, resultMessage: '', isSucceed: true }, undefined]);
    const lines = logLines(fake);
    expect(lines[0]).toBe('error: wrappedListen error usb_data -> event.payload: {broken');
    expect(lines[1]).toMatch(/^error: wrappedListen error usb_data -> error: \{"name":"SyntaxError"/);
  });
});
