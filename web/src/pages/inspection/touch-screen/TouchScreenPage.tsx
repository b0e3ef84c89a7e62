import { useRef } from 'react';
import { InspectionLayout } from '../InspectionLayout';
import { useInputLock } from '../useInputLock';
import { GRID_CELL_IDS } from './grid';
import { useTouchGrid } from './useTouchGrid';
import './touchScreen.css';

/** The touch-screen test: every cell a finger or the pointer passes over is painted. */
export default function TouchScreenPage() {
  useInputLock('disable_mouse', 'enable_mouse');
  const grid = useRef<HTMLDivElement>(null);
  const { moving, touched } = useTouchGrid(grid);
  return (
    <InspectionLayout showPassBtn hide={moving}>
      <div ref={grid} className="kv-touch-grid" data-testid="touch-grid">
        {GRID_CELL_IDS.map((id) => (
          <div key={id} id={id} className={touched.includes(id) ? 'kv-touch-cell is-touched' : 'kv-touch-cell'} />
        ))}
      </div>
    </InspectionLayout>
  );
}
