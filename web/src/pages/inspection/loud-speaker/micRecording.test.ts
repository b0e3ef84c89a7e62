import { describe, expect, it, vi } from 'vitest';
import { logLines, setupFakeBridge } from '../../../test/harness';
import { recordToFile, type PieceSource } from './micRecording';
import { encodePcm16, readWavHeader } from './wav';

function source(): PieceSource {
  return {
    format: { channels: 2, sampleRate: 8000 },
    start: vi.fn(),
    stop: vi.fn(() => encodePcm16([new Float32Array(400).fill(0.5), new Float32Array(400)])),
  };
}

describe('the recording file', () => {
  it('is named after the stop time; the path handed on is the file on disk, nothing else is left', async () => {
    const fake = setupFakeBridge('inspection');
    URL.createObjectURL = vi.fn(() => 'blob:recording');
    const recording = recordToFile(source(), 1000, () => 61000);
    const saved = await recording.stop();
    expect(saved.file).toBe('inspection/microphone-61000.wav');
    expect([...fake.fileStore.keys()].filter((path) => path.startsWith('inspection/'))).toEqual(['inspection/microphone-61000.wav']);
    expect(readWavHeader(fake.fileStore.get(saved.file)!.bytes)).toMatchObject({ channels: 2, dataBytes: 1600 });
  });

  it('when the name cannot be given the file is reported as not written', async () => {
    const fake = setupFakeBridge('inspection').putFile('inspection/microphone-61000.wav', 'taken');
    URL.createObjectURL = vi.fn(() => 'blob:recording');
    const saved = await recordToFile(source(), 1000, () => 61000).stop();
    expect(saved).toEqual({ url: 'blob:recording', file: '' });
    expect(fake.fileText('inspection/microphone-61000.wav')).toBe('taken');
    expect(logLines(fake).some((line) => line.startsWith('error: inspection loud-speaker -> write inspection/microphone-61000.wav error'))).toBe(true);
  });
});
