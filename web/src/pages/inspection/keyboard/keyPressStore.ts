/**
 * The keyboard test's running state: the press state and pending timer of each key code and
 * the codes pressed, in order. Observed per key code, so a press costs constant work and
 * redraws only its own key (and the list of codes).
 */
import {
  clearHighlight,
  HIGHLIGHT_AFTER_RELEASE_MS,
  pressKey,
  releaseStartsUnhighlight,
  SECOND_PRESS_WINDOW_MS,
  type KeyActiveData,
} from './pressRules';

type Listener = () => void;

export class KeyPressStore {
  private readonly states = new Map<string, KeyActiveData>();
  private readonly timers = new Map<string, number>();
  private readonly keyListeners = new Map<string, Set<Listener>>();
  private readonly codesListeners = new Set<Listener>();
  /** Only ever appended to; `codesCount` tells a change. */
  private readonly codes: string[] = [];

  stateOf(code: string): KeyActiveData | undefined {
    return this.states.get(code);
  }

  keyCodes(): readonly string[] {
    return this.codes;
  }

  codesCount(): number {
    return this.codes.length;
  }

  subscribeKey(code: string, listener: Listener): () => void {
    let listeners = this.keyListeners.get(code);
    if (!listeners) this.keyListeners.set(code, (listeners = new Set()));
    listeners.add(listener);
    return () => listeners.delete(listener);
  }

  subscribeCodes(listener: Listener): () => void {
    this.codesListeners.add(listener);
    return () => this.codesListeners.delete(listener);
  }

  /** A key-down that is not an automatic repeat. */
  press(code: string): void {
    this.cancelTimer(code);
    this.codes.push(code);
    for (const listener of this.codesListeners) listener();
    const { next, startExpiry } = pressKey(this.states.get(code));
    this.setState(code, next);
    if (startExpiry) this.startTimer(code, SECOND_PRESS_WINDOW_MS, () => undefined);
  }

  release(code: string): void {
    const current = this.states.get(code);
    if (!current || !releaseStartsUnhighlight(current)) return;
    this.cancelTimer(code);
    this.startTimer(code, HIGHLIGHT_AFTER_RELEASE_MS, clearHighlight);
  }

  /** Cancels every pending timer (the page is left). */
  stopTimers(): void {
    for (const timer of this.timers.values()) window.clearTimeout(timer);
    this.timers.clear();
  }

  private setState(code: string, state: KeyActiveData | undefined): void {
    if (state) this.states.set(code, state);
    else this.states.delete(code);
    for (const listener of this.keyListeners.get(code) ?? []) listener();
  }

  private cancelTimer(code: string): void {
    window.clearTimeout(this.timers.get(code));
    this.timers.delete(code);
  }

  /** When the timer fires, the key's state becomes `change` of its state then. */
  private startTimer(code: string, ms: number, change: (current: KeyActiveData) => KeyActiveData | undefined): void {
    const timer = window.setTimeout(() => {
      this.timers.delete(code);
      const current = this.states.get(code);
      if (current) this.setState(code, change(current));
    }, ms);
    this.timers.set(code, timer);
  }
}
