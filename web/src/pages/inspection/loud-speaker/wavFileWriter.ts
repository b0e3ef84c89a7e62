/**
 * Writes a WAV file while its samples arrive, so that ending a long recording costs only its
 * last piece: the header (sizes still zero) first, then each piece appended, and at the end
 * the header again over the first bytes with the real sizes. The writes run one at a time, in
 * the order asked; after a failed one nothing more is written and `finish` rejects with it.
 */
import type { WriteBytesOptions } from '../../../platform';
import { wavHeader, type WavFormat } from './wav';

export type WriteBytes = (path: string, bytes: Uint8Array, options?: WriteBytesOptions) => Promise<void>;

export class WavFileWriter {
  private queue: Promise<void> = Promise.resolve();
  private failure?: { error: unknown };
  private dataBytes = 0;

  /** `prepare` runs before the first write (e.g. making the folder). */
  constructor(
    readonly path: string,
    private readonly format: WavFormat,
    private readonly write: WriteBytes,
    prepare: () => Promise<void> = async () => undefined,
  ) {
    this.enqueue(async () => {
      await prepare();
      await write(path, wavHeader(format, 0));
    });
  }

  /** Appends a piece of interleaved 16-bit samples. */
  append(piece: Uint8Array): void {
    this.dataBytes += piece.length;
    this.enqueue(() => this.write(this.path, piece, { append: true }));
  }

  /** Sets the header's sizes once every piece is written; rejects when any write failed. */
  async finish(): Promise<void> {
    const dataBytes = this.dataBytes;
    this.enqueue(() => this.write(this.path, wavHeader(this.format, dataBytes), { offset: 0 }));
    await this.queue;
    if (this.failure) throw this.failure.error;
  }

  private enqueue(step: () => Promise<void>): void {
    this.queue = this.queue.then(async () => {
      if (this.failure) return;
      try {
        await step();
      } catch (error) {
        this.failure = { error };
      }
    });
  }
}
