import { useEffect, useRef, useState, type RefObject } from 'react';
import { withTouchedCell } from './grid';

export interface TouchGridState {
  moving: boolean;
  touched: readonly string[];
}

/**
 * A press (finger or button) on the grid starts moving and adds the cell under it; every
 * movement while moving adds the cell under it. Releases anywhere end the movement.
 */
export function useTouchGrid(grid: RefObject<HTMLElement>): TouchGridState {
  const [moving, setMoving] = useState(false);
  const [touched, setTouched] = useState<readonly string[]>([]);
  const isMoving = useRef(false);

  useEffect(() => {
    const area = grid.current;
    if (!area) return undefined;
    const setFlag = (flag: boolean) => {
      isMoving.current = flag;
      setMoving(flag);
    };
    const touchAt = (x: number, y: number) => {
      if (!isMoving.current) return;
      const id = document.elementFromPoint(x, y)?.id;
      setTouched((list) => withTouchedCell(list, id));
    };
    const end = () => setFlag(false);
    const onMouseMove = (event: MouseEvent) => touchAt(event.clientX, event.clientY);
    const onTouchMove = (event: TouchEvent) => {
      const first = event.touches[0];
      if (first) touchAt(first.clientX, first.clientY);
    };
    // The cell where a swipe starts counts as passed too.
    const onMouseDown = (event: MouseEvent) => {
      setFlag(true);
      onMouseMove(event);
    };
    const onTouchStart = (event: TouchEvent) => {
      setFlag(true);
      onTouchMove(event);
    };
    area.addEventListener('mousedown', onMouseDown);
    area.addEventListener('touchstart', onTouchStart);
    window.addEventListener('mouseup', end);
    window.addEventListener('touchend', end);
    window.addEventListener('mousemove', onMouseMove);
    window.addEventListener('touchmove', onTouchMove);
    return () => {
      area.removeEventListener('mousedown', onMouseDown);
      area.removeEventListener('touchstart', onTouchStart);
      window.removeEventListener('mouseup', end);
      window.removeEventListener('touchend', end);
      window.removeEventListener('mousemove', onMouseMove);
      window.removeEventListener('touchmove', onTouchMove);
    };
  }, [grid]);

  return { moving, touched };
}
