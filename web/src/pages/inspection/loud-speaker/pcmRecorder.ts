/** A microphone recorder on Web Audio: raw samples of every channel, written out as WAV. */
import { encodeWav } from './wav';

export interface RecorderSettings {
  channels: number;
  bufferSize: 256 | 512 | 1024 | 2048 | 4096 | 8192 | 16384;
}

/** The page's settings: two channels, 16384-sample buffers (the capture's own sample rate). */
export const MIC_RECORDER_SETTINGS: RecorderSettings = { channels: 2, bufferSize: 16384 };

export interface Recording {
  channels: Float32Array[];
  sampleRate: number;
}

/** Joins the buffers of one channel into one array. */
function join(chunks: readonly Float32Array[]): Float32Array {
  const total = chunks.reduce((sum, chunk) => sum + chunk.length, 0);
  const joined = new Float32Array(total);
  let offset = 0;
  for (const chunk of chunks) {
    joined.set(chunk, offset);
    offset += chunk.length;
  }
  return joined;
}

/**
 * Records a capture stream through a script processor until stopped. A mono microphone is
 * spread on both channels by the processor's up-mix.
 */
export class PcmRecorder {
  private readonly chunks: Float32Array[][];
  private readonly source: MediaStreamAudioSourceNode;
  private readonly processor: ScriptProcessorNode;
  private readonly sink: GainNode;
  private stopped = false;

  constructor(
    private readonly context: AudioContext,
    private readonly stream: MediaStream,
    private readonly settings: RecorderSettings = MIC_RECORDER_SETTINGS,
  ) {
    this.chunks = Array.from({ length: settings.channels }, () => []);
    this.source = context.createMediaStreamSource(stream);
    this.processor = context.createScriptProcessor(settings.bufferSize, settings.channels, settings.channels);
    this.processor.channelCountMode = 'explicit';
    this.processor.channelInterpretation = 'speakers';
    this.sink = context.createGain();
    this.sink.gain.value = 0; // the processor runs only when connected to the output; keep it silent
  }

  start(): void {
    this.processor.onaudioprocess = (event) => {
      if (this.stopped) return;
      for (let c = 0; c < this.settings.channels; c += 1) {
        this.chunks[c].push(new Float32Array(event.inputBuffer.getChannelData(c)));
      }
    };
    this.source.connect(this.processor);
    this.processor.connect(this.sink);
    this.sink.connect(this.context.destination);
    void this.context.resume().catch(() => undefined);
  }

  /** Ends the recording, releases the microphone and returns the samples. */
  stop(): Recording {
    this.stopped = true;
    this.processor.onaudioprocess = null;
    this.source.disconnect();
    this.processor.disconnect();
    this.sink.disconnect();
    this.stream.getTracks().forEach((track) => track.stop());
    return { channels: this.chunks.map(join), sampleRate: this.context.sampleRate };
  }
}

/** The recording as the bytes of a WAV file. */
export function recordingToWav(recording: Recording): Uint8Array<ArrayBuffer> {
  return encodeWav(recording.channels, Math.round(recording.sampleRate));
}
