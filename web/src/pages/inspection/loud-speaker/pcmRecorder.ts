/**
 * A microphone recorder on Web Audio: the samples of every channel as interleaved 16-bit PCM,
 * handed out in pieces of about a second while recording, so that they can be written as
 * they come.
 */
import { encodePcm16, type WavFormat } from './wav';

export interface RecorderSettings {
  channels: number;
  bufferSize: 256 | 512 | 1024 | 2048 | 4096 | 8192 | 16384;
  /** A piece is handed out once it holds at least this many seconds. */
  pieceSeconds: number;
}

/** The page's settings: two channels, 16384-sample buffers (the capture's own sample rate). */
export const MIC_RECORDER_SETTINGS: RecorderSettings = { channels: 2, bufferSize: 16384, pieceSeconds: 1 };

export type PieceHandler = (piece: Uint8Array<ArrayBuffer>) => void;

/** Joins byte arrays into one. */
export function joinBytes(parts: readonly Uint8Array[]): Uint8Array<ArrayBuffer> {
  const joined = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let offset = 0;
  for (const part of parts) {
    joined.set(part, offset);
    offset += part.length;
  }
  return joined;
}

/**
 * Records a capture stream through a script processor until stopped. A mono microphone is
 * spread on both channels by the processor's up-mix.
 */
export class PcmRecorder {
  readonly format: WavFormat;
  private readonly source: MediaStreamAudioSourceNode;
  private readonly processor: ScriptProcessorNode;
  private readonly sink: GainNode;
  private pending: Uint8Array[] = [];
  private pendingBytes = 0;
  private stopped = false;

  constructor(
    private readonly context: AudioContext,
    private readonly stream: MediaStream,
    private readonly settings: RecorderSettings = MIC_RECORDER_SETTINGS,
  ) {
    this.format = { channels: settings.channels, sampleRate: Math.round(context.sampleRate) };
    this.source = context.createMediaStreamSource(stream);
    this.processor = context.createScriptProcessor(settings.bufferSize, settings.channels, settings.channels);
    this.processor.channelCountMode = 'explicit';
    this.processor.channelInterpretation = 'speakers';
    this.sink = context.createGain();
    this.sink.gain.value = 0; // the processor runs only when connected to the output; keep it silent
  }

  /** Starts recording; `onPiece` receives the samples in order, about a second at a time. */
  start(onPiece: PieceHandler): void {
    const pieceBytes = this.settings.pieceSeconds * this.format.sampleRate * this.format.channels * 2;
    this.processor.onaudioprocess = (event) => {
      if (this.stopped) return;
      const channels = Array.from({ length: this.settings.channels }, (_, c) => event.inputBuffer.getChannelData(c));
      const buffer = encodePcm16(channels);
      this.pending.push(buffer);
      this.pendingBytes += buffer.length;
      if (this.pendingBytes >= pieceBytes) onPiece(this.takePending());
    };
    this.source.connect(this.processor);
    this.processor.connect(this.sink);
    this.sink.connect(this.context.destination);
    void this.context.resume().catch(() => undefined);
  }

  /** Ends the recording, releases the microphone and returns the samples not yet handed out. */
  stop(): Uint8Array<ArrayBuffer> {
    this.stopped = true;
    this.processor.onaudioprocess = null;
    this.source.disconnect();
    this.processor.disconnect();
    this.sink.disconnect();
    this.stream.getTracks().forEach((track) => track.stop());
    return this.takePending();
  }

  private takePending(): Uint8Array<ArrayBuffer> {
    const piece = joinBytes(this.pending);
    this.pending = [];
    this.pendingBytes = 0;
    return piece;
  }
}
