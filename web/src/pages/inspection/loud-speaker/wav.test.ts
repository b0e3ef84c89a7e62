import { describe, expect, it } from 'vitest';
import { encodeWav, readWavHeader } from './wav';

describe('encodeWav', () => {
  it('writes a RIFF/WAVE PCM header that matches the data', () => {
    const left = new Float32Array([0, 0.5, -0.5, 1]);
    const right = new Float32Array([1, -1, 0, 0.25]);
    const bytes = encodeWav([left, right], 44100);
    const view = new DataView(bytes.buffer);
    expect(bytes.length).toBe(44 + 4 * 2 * 2);
    expect(view.getUint32(4, true)).toBe(bytes.length - 8);
    expect(readWavHeader(bytes)).toEqual({ format: 1, channels: 2, sampleRate: 44100, bitsPerSample: 16, dataBytes: 16 });
    expect(view.getUint32(28, true)).toBe(44100 * 4);
    expect(view.getUint16(32, true)).toBe(4);
  });

  it('interleaves the channels and converts samples to 16-bit with clipping', () => {
    const bytes = encodeWav([new Float32Array([0, 1, 2]), new Float32Array([-1, -3, 0.5])], 8000);
    const view = new DataView(bytes.buffer);
    const samples = Array.from({ length: 6 }, (_, i) => view.getInt16(44 + i * 2, true));
    expect(samples).toEqual([0, -32768, 32767, -32768, 32767, 16384]);
  });

  it('pads a shorter channel with silence and encodes an empty recording as a header alone', () => {
    const padded = encodeWav([new Float32Array([0.5, 0.5]), new Float32Array([0.5])], 8000);
    expect(new DataView(padded.buffer).getInt16(44 + 6, true)).toBe(0);
    const empty = encodeWav([new Float32Array(0)], 48000);
    expect(readWavHeader(empty)).toMatchObject({ channels: 1, dataBytes: 0 });
  });

  it.each([
    ['no channel', [] as Float32Array[], 44100],
    ['a zero sample rate', [new Float32Array(1)], 0],
    ['a fractional sample rate', [new Float32Array(1)], 44100.5],
  ])('refuses %s', (_name, channels, rate) => {
    expect(() => encodeWav(channels, rate)).toThrow();
  });

  it('refuses to read what is not a WAV file', () => {
    expect(() => readWavHeader(new Uint8Array(44))).toThrow(/RIFF/);
    expect(() => readWavHeader(new Uint8Array(10))).toThrow(/short/);
  });
});
