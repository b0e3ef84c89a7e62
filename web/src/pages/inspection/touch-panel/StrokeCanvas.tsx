import { useRef, type MouseEvent } from 'react';

export const CANVAS_WIDTH = 992;
export const CANVAS_HEIGHT = 592;
const STROKE_COLOUR = '#EC192D';
const STROKE_WIDTH = 3;

/** Draws the pointer's path while `active`; leaving the surface ends the stroke. Never cleared. */
export function StrokeCanvas({ active }: { active: boolean }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const last = useRef<{ x: number; y: number }>();

  const onMove = (event: MouseEvent<HTMLCanvasElement>) => {
    if (!active || !canvas.current) return;
    // On a small window the page is zoomed out: surface pixels per drawn pixel.
    const box = canvas.current.getBoundingClientRect();
    const point = {
      x: ((event.clientX - box.left) * CANVAS_WIDTH) / box.width,
      y: ((event.clientY - box.top) * CANVAS_HEIGHT) / box.height,
    };
    const from = last.current;
    last.current = point;
    const context = from && canvas.current.getContext('2d');
    if (!from || !context) return;
    context.strokeStyle = STROKE_COLOUR;
    context.lineWidth = STROKE_WIDTH;
    context.beginPath();
    context.moveTo(from.x, from.y);
    context.lineTo(point.x, point.y);
    context.stroke();
  };

  return (
    <canvas
      ref={canvas}
      className="kv-trackpad-canvas"
      data-testid="trackpad-canvas"
      width={CANVAS_WIDTH}
      height={CANVAS_HEIGHT}
      onMouseMove={onMove}
      onMouseLeave={() => (last.current = undefined)}
    />
  );
}
