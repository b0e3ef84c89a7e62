import { afterEach, describe, expect, it } from 'vitest';
import { files } from '../../../platform';
import { installFakeBridge } from '../../../platform/fake';
import { encodePcm16, encodeWav, readWavHeader } from './wav';
import { WavFileWriter, type WriteBytes } from './wavFileWriter';

const format = { channels: 2, sampleRate: 8000 };
const piece = (value: number, frames: number) => encodePcm16([new Float32Array(frames).fill(value), new Float32Array(frames)]);

describe('WavFileWriter', () => {
  afterEach(() => {
    delete window.__KELVRA__;
  });

  it('appends the pieces in order and sets the sizes at the end: the file equals the whole recording encoded at once', async () => {
    const fake = installFakeBridge('inspection');
    const writer = new WavFileWriter('inspection/rec.wav', format, files.writeBytes, () => files.mkdirAll('inspection'));
    writer.append(piece(0.5, 3));
    writer.append(piece(-0.25, 2));
    await writer.finish();
    const whole = encodeWav([new Float32Array([0.5, 0.5, 0.5, -0.25, -0.25]), new Float32Array(5)], 8000);
    expect(fake.fileStore.get('inspection/rec.wav')?.bytes).toEqual(whole);
    expect(readWavHeader(whole).dataBytes).toBe(20);
  });

  it('writes one piece at a time, in the order asked, with the header last', async () => {
    const calls: string[] = [];
    let inFlight = 0;
    const pending: Array<() => void> = [];
    const write: WriteBytes = async (_path, bytes, options) => {
      inFlight += 1;
      expect(inFlight).toBe(1);
      calls.push(options?.append ? `append ${bytes.length}` : `at ${options?.offset ?? 'replace'} ${bytes.length}`);
      await new Promise<void>((resolve) => pending.push(resolve));
      inFlight -= 1;
    };
    const writer = new WavFileWriter('rec.wav', format, write);
    writer.append(piece(0, 4));
    writer.append(piece(0, 1));
    const finished = writer.finish();
    while (calls.length < 4) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      pending.shift()?.();
    }
    await finished;
    expect(calls).toEqual(['at replace 44', 'append 16', 'append 4', 'at 0 44']);
  });

  it('after a failed write nothing more is written and the end rejects with that failure', async () => {
    const calls: string[] = [];
    const write: WriteBytes = async (_path, _bytes, options) => {
      calls.push(options?.append ? 'append' : 'header');
      if (options?.append) throw 'disk full';
    };
    const writer = new WavFileWriter('rec.wav', format, write);
    writer.append(piece(0, 1));
    writer.append(piece(0, 1));
    await expect(writer.finish()).rejects.toBe('disk full');
    expect(calls).toEqual(['header', 'append']);

    const unprepared = new WavFileWriter('rec.wav', format, write, async () => {
      throw new Error('no folder');
    });
    await expect(unprepared.finish()).rejects.toThrow('no folder');
  });
});
