import { useCallback, useEffect, useRef, useState } from 'react';
import { closeWindow, currentWindowLabel } from '../../platform';
import { CONTROLS_VISIBLE_MS, nextColorIndex } from './colors';

export interface ScreenTestState {
  index: number;
  hovered: boolean;
  /** A pointer movement: show the controls for the next second. */
  onPointerMove: () => void;
  /** A click on the colour area: the next colour. */
  advance: () => void;
  select: (index: number) => void;
  close: () => void;
}

export function useScreenTest(): ScreenTestState {
  const [index, setIndex] = useState(0);
  const [hovered, setHovered] = useState(true);
  const hideTimer = useRef<number>();

  const onPointerMove = useCallback(() => {
    setHovered(true);
    window.clearTimeout(hideTimer.current);
    hideTimer.current = window.setTimeout(() => setHovered(false), CONTROLS_VISIBLE_MS);
  }, []);

  useEffect(() => {
    onPointerMove();
    return () => window.clearTimeout(hideTimer.current);
  }, [onPointerMove]);

  const advance = useCallback(() => setIndex(nextColorIndex), []);
  const select = useCallback((chosen: number) => setIndex(chosen), []);
  const close = useCallback(() => {
    setIndex(0);
    void closeWindow(currentWindowLabel()).catch(() => undefined);
  }, []);

  return { index, hovered, onPointerMove, advance, select, close };
}
