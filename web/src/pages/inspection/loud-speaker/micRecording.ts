/** Starting the microphone and writing its recording under the resource folder as it is made. */
import { files } from '../../../platform';
import { AppFileDir } from '../../../types/enums';
import { errorJson } from '../../../utils/errorJson';
import { invokeLog } from '../../../utils/invokeLog';
import { PcmRecorder } from './pcmRecorder';
import { wavHeader } from './wav';
import { WavFileWriter } from './wavFileWriter';

export interface SavedRecording {
  /** In-memory address of the WAV file, for playback. */
  url: string;
  /** Path under the resource folder, or empty text when writing failed. */
  file: string;
}

/** A recording under way, its file written piece by piece. */
export interface MicRecording {
  /** Ends the recording, writes its last piece and completes the file's header. */
  stop(): Promise<SavedRecording>;
  /** Ends the recording without completing the file (the page is left). */
  cancel(): void;
}

export type MicStart = { recorder: MicRecording } | { error: 'no-devices' | 'refused' };

/** What the file writing needs of a recorder. */
export type PieceSource = Pick<PcmRecorder, 'format' | 'start' | 'stop'>;

/** The recording's path, named after the time it was stopped. */
export function recordingPath(stoppedAt: number): string {
  return `${AppFileDir.Inspection}/microphone-${stoppedAt}.wav`;
}

/**
 * Starts `source` and writes what it records to a working file ("inspection/recording-<startedAt>.wav"):
 * every piece is appended as it comes, so that the stop writes only the last one and the header.
 * At the stop the file takes its name after the stop time ("inspection/microphone-<stoppedAt>.wav"),
 * the path handed on.
 */
export function recordToFile(source: PieceSource, startedAt: number, clock: () => number = Date.now): MicRecording {
  const working = `${AppFileDir.Inspection}/recording-${startedAt}.wav`;
  const writer = new WavFileWriter(working, source.format, files.writeBytes, () => files.mkdirAll(AppFileDir.Inspection));
  // The playback copy is kept as one blob per piece, made as the piece comes: the blob of the
  // whole file then joins them without copying the samples again at the stop.
  const pieces: Blob[] = [];
  let dataBytes = 0;
  const keep = (piece: Uint8Array<ArrayBuffer>) => {
    if (piece.length === 0) return;
    pieces.push(new Blob([piece]));
    dataBytes += piece.length;
    writer.append(piece);
  };
  source.start(keep);
  return {
    async stop() {
      keep(source.stop());
      const file = recordingPath(clock());
      const wav = new Blob([wavHeader(source.format, dataBytes), ...pieces], { type: 'audio/wav' });
      const url = URL.createObjectURL(wav);
      try {
        await writer.finish();
        await files.rename(working, file);
        return { url, file };
      } catch (error) {
        invokeLog.error(`inspection loud-speaker -> write ${file} error ${errorJson(error)}`);
        return { url, file: '' };
      }
    },
    cancel() {
      source.stop();
    },
  };
}

/** Asks for the microphone (echo cancellation off) and starts recording it to its file. */
export async function startMicRecording(context: AudioContext): Promise<MicStart> {
  if (!navigator.mediaDevices?.getUserMedia) return { error: 'no-devices' };
  try {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: { echoCancellation: false }, video: false });
    return { recorder: recordToFile(new PcmRecorder(context, stream), Date.now()) };
  } catch (error) {
    invokeLog.error(`inspection loud-speaker -> getUserMedia catch error ${errorJson(error)}`);
    return { error: 'refused' };
  }
}
