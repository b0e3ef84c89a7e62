/**
 * An audio context for tests: a clock moved by hand, buffer sources that record where they
 * started and end when told, and a state that is "suspended" until `resume` is allowed.
 */

export class FakeBufferSource {
  buffer: AudioBuffer | null = null;
  onended: (() => void) | null = null;
  startedAt?: { when: number; offset: number };
  stopped = false;
  connected = false;

  connect() {
    this.connected = true;
  }

  disconnect() {
    this.connected = false;
  }

  start(when = 0, offset = 0) {
    this.startedAt = { when, offset };
  }

  stop() {
    this.stopped = true;
  }

  /** The sound ran out. */
  end() {
    this.onended?.();
  }
}

export interface FakeAudioContextOptions {
  /** "running" as where pages may play sound unasked. */
  state?: AudioContextState;
  /** Whether `resume` may start the context; otherwise its promise stays pending. */
  resumable?: boolean;
}

export class FakeAudioContext {
  state: AudioContextState;
  currentTime = 0;
  readonly destination = {} as AudioDestinationNode;
  readonly sources: FakeBufferSource[] = [];
  resumable: boolean;
  closed = false;
  resumeCalls = 0;

  constructor({ state = 'running', resumable = true }: FakeAudioContextOptions = {}) {
    this.state = state;
    this.resumable = resumable;
  }

  createBufferSource() {
    const source = new FakeBufferSource();
    this.sources.push(source);
    return source as unknown as AudioBufferSourceNode;
  }

  resume(): Promise<void> {
    this.resumeCalls += 1;
    if (!this.resumable) return new Promise(() => undefined);
    this.state = 'running';
    return Promise.resolve();
  }

  close(): Promise<void> {
    this.closed = true;
    this.state = 'closed';
    return Promise.resolve();
  }

  decodeAudioData = async (): Promise<AudioBuffer> => fakeBuffer(1);

  get lastSource(): FakeBufferSource | undefined {
    return this.sources[this.sources.length - 1];
  }
}

/** A decoded sound of that many seconds. */
export const fakeBuffer = (duration: number) => ({ duration, numberOfChannels: 2, sampleRate: 44100 }) as AudioBuffer;
