/**
 * Plays one decoded sound through Web Audio, like a media element without its loading:
 * play, pause and the end are announced as notices, and the position comes from the audio
 * clock. A buffer source plays only once, so every start (again after a pause, or after the
 * end from the beginning) is a new source at the position reached.
 */

/** What the player needs of its audio context. */
export type PlayerAudioContext = Pick<BaseAudioContext, 'state' | 'currentTime' | 'destination' | 'createBufferSource'> &
  Pick<AudioContext, 'resume' | 'close'>;

export type PlayerNotice = 'play' | 'pause' | 'ended';

export class AudioBufferPlayer {
  private buffer?: AudioBuffer;
  private source?: AudioBufferSourceNode;
  /** The position in seconds: where the running source started, or where playback stands still. */
  private offset = 0;
  /** The context's time when the running source started. */
  private startedAt = 0;
  /** Asked to play and not paused since: it starts once the sound is there and the context runs. */
  private wanted = false;
  private disposed = false;
  private readonly listeners = new Map<PlayerNotice, Set<() => void>>();

  constructor(private readonly context: PlayerAudioContext) {}

  /** The sound to play, from its start. */
  load(buffer: AudioBuffer): void {
    if (this.disposed) return;
    this.stopSource();
    this.buffer = buffer;
    this.offset = 0;
    this.startIfWanted();
  }

  get playing(): boolean {
    return this.source !== undefined;
  }

  /** Seconds; NaN until a sound is loaded. */
  get duration(): number {
    return this.buffer ? this.buffer.duration : Number.NaN;
  }

  /** Seconds played, by the audio clock. */
  get currentTime(): number {
    if (!this.source) return this.offset;
    return Math.min(this.duration, Math.max(0, this.context.currentTime - this.startedAt + this.offset));
  }

  /**
   * Plays from where it stands (from the start after the end). While the context is suspended
   * it asks the context to resume and starts when it does; called again within a user gesture
   * that resume is allowed.
   */
  play(): void {
    if (this.disposed || this.source) return;
    this.wanted = true;
    if (this.context.state === 'running') {
      this.startIfWanted();
      return;
    }
    this.context.resume().then(
      () => this.startIfWanted(),
      () => undefined,
    );
  }

  pause(): void {
    this.wanted = false;
    if (!this.source) return;
    this.offset = this.currentTime;
    this.stopSource();
    this.emit('pause');
  }

  /** Listens to a notice; returns the call that stops listening. */
  on(notice: PlayerNotice, listener: () => void): () => void {
    const set = this.listeners.get(notice) ?? new Set();
    set.add(listener);
    this.listeners.set(notice, set);
    return () => set.delete(listener);
  }

  /** Stops, lets the decoded sound go and closes the context. */
  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.wanted = false;
    this.stopSource();
    this.buffer = undefined;
    this.listeners.clear();
    this.context.close().catch(() => undefined);
  }

  private startIfWanted(): void {
    const { buffer } = this;
    if (!this.wanted || this.disposed || this.source || !buffer || this.context.state !== 'running') return;
    if (this.offset >= buffer.duration) this.offset = 0;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.onended = () => {
      if (this.source === source) this.finish();
    };
    this.startedAt = this.context.currentTime;
    source.start(0, this.offset);
    this.source = source;
    this.emit('play');
  }

  /** The sound played to its end: paused there. */
  private finish(): void {
    this.wanted = false;
    this.offset = this.duration;
    this.stopSource();
    this.emit('ended');
  }

  private stopSource(): void {
    const { source } = this;
    if (!source) return;
    this.source = undefined;
    source.onended = null;
    try {
      source.stop();
    } catch {
      // already ended
    }
    source.disconnect();
  }

  private emit(notice: PlayerNotice): void {
    this.listeners.get(notice)?.forEach((listener) => listener());
  }
}
