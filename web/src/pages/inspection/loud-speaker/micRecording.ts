/** Starting the microphone and keeping its recording under the resource folder. */
import { files } from '../../../platform';
import { AppFileDir } from '../../../types/enums';
import { errorJson } from '../../../utils/errorJson';
import { invokeLog } from '../../../utils/invokeLog';
import { PcmRecorder, recordingToWav } from './pcmRecorder';

export type MicStart = { recorder: PcmRecorder } | { error: 'no-devices' | 'refused' };

/** Asks for the microphone (echo cancellation off) and starts recording it. */
export async function startMicRecording(context: AudioContext): Promise<MicStart> {
  if (!navigator.mediaDevices?.getUserMedia) return { error: 'no-devices' };
  try {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: { echoCancellation: false }, video: false });
    const recorder = new PcmRecorder(context, stream);
    recorder.start();
    return { recorder };
  } catch (error) {
    invokeLog.error(`inspection loud-speaker -> getUserMedia catch error ${errorJson(error)}`);
    return { error: 'refused' };
  }
}

export interface SavedRecording {
  /** In-memory address of the WAV file, for playback. */
  url: string;
  /** Path under the resource folder, or empty text when writing failed. */
  file: string;
}

/** Writes the recording as "inspection/microphone-<ms>.wav" and makes its playback address. */
export async function saveRecording(wav: Uint8Array<ArrayBuffer>, stoppedAt: number): Promise<SavedRecording> {
  const url = URL.createObjectURL(new Blob([wav], { type: 'audio/wav' }));
  const file = `${AppFileDir.Inspection}/microphone-${stoppedAt}.wav`;
  try {
    await files.mkdirAll(AppFileDir.Inspection);
    await files.writeBytes(file, wav);
    return { url, file };
  } catch (error) {
    invokeLog.error(`inspection loud-speaker -> write ${file} error ${errorJson(error)}`);
    return { url, file: '' };
  }
}

export { recordingToWav };
