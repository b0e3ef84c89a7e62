import { afterEach, describe, expect, it } from 'vitest';
import { installFakeBridge } from './fake';
import { files } from './index';

describe('files.writeBytes', () => {
  afterEach(() => {
    delete window.__KELVRA__;
  });

  it('writes exactly the bytes of the view, as they were at the call', async () => {
    const fake = installFakeBridge('inspection');
    await files.mkdirAll('inspection');
    const whole = new Uint8Array([9, 0, 1, 255, 128, 9]);
    const written = files.writeBytes('inspection/a.wav', whole.subarray(1, 5), { ownerOnly: true });
    whole.fill(7);
    await written;
    expect(fake.fileStore.get('inspection/a.wav')).toEqual({ bytes: new Uint8Array([0, 1, 255, 128]), ownerOnly: true });
  });

  it('rejects more bytes than the shell takes, and outside paths, writing nothing', async () => {
    const fake = installFakeBridge('inspection');
    fake.bytesLimit = 4;
    await files.mkdirAll('inspection');
    await expect(files.writeBytes('inspection/big.wav', new Uint8Array(5))).rejects.toBe('bytes are more than the limit of 4');
    await expect(files.writeBytes('../big.wav', new Uint8Array(1))).rejects.toThrow('outside the resource folder');
    await expect(files.writeBytes('inspection/ok.wav', new Uint8Array(4))).resolves.toBeUndefined();
    expect([...fake.fileStore.keys()]).toEqual(['inspection/ok.wav']);
  });
});
