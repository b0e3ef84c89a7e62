/** WAV (RIFF) encoding of recorded samples: 16-bit little-endian PCM, channels interleaved. */

const HEADER_BYTES = 44;
const BYTES_PER_SAMPLE = 2;

function writeAscii(view: DataView, offset: number, text: string): void {
  for (let i = 0; i < text.length; i += 1) view.setUint8(offset + i, text.charCodeAt(i));
}

/** A sample in [-1, 1] as a signed 16-bit value; out-of-range samples are clipped. */
function toInt16(sample: number): number {
  const clipped = sample > 1 ? 1 : sample < -1 ? -1 : sample || 0;
  return clipped < 0 ? Math.round(clipped * 0x8000) : Math.round(clipped * 0x7fff);
}

export interface WavFormat {
  channels: number;
  sampleRate: number;
}

/** The 44-byte header of a 16-bit PCM WAV file whose samples take `dataBytes` bytes. */
export function wavHeader(format: WavFormat, dataBytes: number): Uint8Array<ArrayBuffer> {
  const { channels, sampleRate } = format;
  if (!Number.isInteger(channels) || channels <= 0) throw new Error('a WAV file needs at least one channel');
  if (!Number.isInteger(sampleRate) || sampleRate <= 0) throw new Error(`invalid sample rate ${sampleRate}`);
  const blockAlign = channels * BYTES_PER_SAMPLE;
  const view = new DataView(new ArrayBuffer(HEADER_BYTES));
  writeAscii(view, 0, 'RIFF');
  view.setUint32(4, 36 + dataBytes, true);
  writeAscii(view, 8, 'WAVE');
  writeAscii(view, 12, 'fmt ');
  view.setUint32(16, 16, true); // size of the fmt chunk
  view.setUint16(20, 1, true); // PCM
  view.setUint16(22, channels, true);
  view.setUint32(24, sampleRate, true);
  view.setUint32(28, sampleRate * blockAlign, true); // bytes per second
  view.setUint16(32, blockAlign, true);
  view.setUint16(34, BYTES_PER_SAMPLE * 8, true);
  writeAscii(view, 36, 'data');
  view.setUint32(40, dataBytes, true);
  return new Uint8Array(view.buffer);
}

/**
 * One sample array per channel as interleaved 16-bit little-endian samples (the data of a
 * WAV file). A shorter channel is padded with silence.
 */
export function encodePcm16(channels: readonly Float32Array[]): Uint8Array<ArrayBuffer> {
  const frames = Math.max(0, ...channels.map((channel) => channel.length));
  const channelCount = channels.length;
  const samples = new Int16Array(frames * channelCount);
  for (let c = 0; c < channelCount; c += 1) {
    const channel = channels[c];
    for (let i = 0; i < channel.length; i += 1) samples[i * channelCount + c] = toInt16(channel[i]);
  }
  const bytes = new Uint8Array(samples.buffer);
  // Int16Array holds the platform's byte order; WAV is little-endian.
  if (new Uint8Array(new Uint16Array([1]).buffer)[0] !== 1) {
    const view = new DataView(samples.buffer);
    for (let i = 0; i < samples.length; i += 1) view.setInt16(i * 2, samples[i], true);
  }
  return bytes;
}

/** Encodes one sample array per channel (a shorter one padded with silence) as a complete WAV file. */
export function encodeWav(channels: readonly Float32Array[], sampleRate: number): Uint8Array<ArrayBuffer> {
  const data = encodePcm16(channels);
  const header = wavHeader({ channels: channels.length, sampleRate }, data.length);
  const file = new Uint8Array(header.length + data.length);
  file.set(header);
  file.set(data, header.length);
  return file;
}

export interface WavInfo {
  format: number;
  channels: number;
  sampleRate: number;
  bitsPerSample: number;
  dataBytes: number;
}

/** Reads the header of a WAV file written by `encodeWav`; throws when it is not one. */
export function readWavHeader(bytes: Uint8Array): WavInfo {
  if (bytes.length < HEADER_BYTES) throw new Error('too short for a WAV header');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const text = (offset: number) => String.fromCharCode(...bytes.subarray(offset, offset + 4));
  if (text(0) !== 'RIFF' || text(8) !== 'WAVE' || text(12) !== 'fmt ' || text(36) !== 'data') {
    throw new Error('not a RIFF/WAVE file');
  }
  return {
    format: view.getUint16(20, true),
    channels: view.getUint16(22, true),
    sampleRate: view.getUint32(24, true),
    bitsPerSample: view.getUint16(34, true),
    dataBytes: view.getUint32(40, true),
  };
}
