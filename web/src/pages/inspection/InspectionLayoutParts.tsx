import type { CSSProperties, ReactNode } from 'react';
import { FOCUS_HINT_TEXT } from '../../features/protocol/texts';
import { useInspectionWindow } from './InspectionWindowContext';
import './InspectionLayout.css';

/** "请先点击屏幕" while the window has no keyboard focus; `top` is the page's own position for it. */
export function FocusHint({ top }: { top: CSSProperties['top'] }) {
  const { hasFocus } = useInspectionWindow();
  if (hasFocus) return null;
  return (
    <div className="kv-focus-hint" role="status" style={{ top }}>
      {FOCUS_HINT_TEXT}
    </div>
  );
}

/** A highlighted part of a test page's notice. */
export function Highlight({ children }: { children: ReactNode }) {
  return <span className="kv-inspection-highlight">{children}</span>;
}
