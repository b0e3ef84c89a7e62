import { useEffect, useLayoutEffect, useState, type RefObject } from 'react';
import { KeyPressStore } from './keyPressStore';
import { normalizeKeyCode, type KeyActiveData } from './pressRules';

/** Follows every key-down and key-up of the window; no key does anything else meanwhile. */
export function useKeyboardTest(): KeyPressStore {
  const [store] = useState(() => new KeyPressStore());

  useEffect(() => {
    const codeOf = (event: KeyboardEvent) => normalizeKeyCode(event.code || event.key);
    const onKeyDown = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      if (!event.repeat) store.press(codeOf(event));
    };
    const onKeyUp = (event: KeyboardEvent) => {
      event.stopPropagation();
      event.preventDefault();
      store.release(codeOf(event));
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      store.stopTimers();
    };
  }, [store]);

  return store;
}

/**
 * Keeps the class of the key's element at `classFor` of the key's press state, set at every
 * change directly rather than by a render. A render has React's scheduler post a MessagePort
 * message; in this web view such a message takes milliseconds to arrive even on an idle page,
 * and the page's other messages after the key's frame queue behind it (bench/inspection_window.sh,
 * key-down to painted on a quiet machine: p95 15 to 18 ms with a render per press, 8 to 9 ms
 * without).
 */
export function useKeyClass(
  element: RefObject<HTMLElement>,
  store: KeyPressStore,
  code: string,
  classFor: (state: KeyActiveData | undefined) => string,
): void {
  useLayoutEffect(() => {
    const show = () => {
      if (element.current) element.current.className = classFor(store.stateOf(code));
    };
    show();
    return code ? store.subscribeKey(code, show) : undefined;
  }, [element, store, code, classFor]);
}

/**
 * `listener`, called in the frame after the next one (once however often it was asked for
 * meanwhile); `cancel` drops a pending call.
 */
function inFrameAfterNext(listener: () => void): { call: () => void; cancel: () => void } {
  let frame: number | undefined;
  const run = () => {
    frame = undefined;
    listener();
  };
  return {
    call: () => {
      if (frame === undefined) frame = requestAnimationFrame(() => (frame = requestAnimationFrame(run)));
    },
    cancel: () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      frame = undefined;
    },
  };
}

/**
 * Lists the codes pressed in `box`, in order and separated by single spaces, kept scrolled to
 * the newest. The codes of a press are appended as text (no render, no rewrite of the codes
 * already listed) in the frame after the one that paints the pressed key, so that this frame
 * and the work after it do not wait for the list's layout.
 */
export function useListedCodes(box: RefObject<HTMLElement>, store: KeyPressStore): void {
  useEffect(() => {
    const element = box.current;
    if (!element) return undefined;
    let listed = 0;
    const list = () => {
      const codes = store.keyCodes();
      if (codes.length === listed) return;
      const text = codes.slice(listed).join(' ');
      element.append(listed ? ` ${text}` : text);
      listed = codes.length;
      element.scrollTop = element.scrollHeight;
    };
    element.textContent = '';
    list();
    const deferred = inFrameAfterNext(list);
    const unsubscribe = store.subscribeCodes(deferred.call);
    return () => {
      deferred.cancel();
      unsubscribe();
    };
  }, [box, store]);
}
