import { useState, type ReactNode } from 'react';
import './controls.css';

export type TooltipPlacement = 'bottom' | 'top';
export type TooltipAlign = 'center' | 'left' | 'right';

export interface TooltipProps {
  title: ReactNode;
  placement?: TooltipPlacement;
  align?: TooltipAlign;
  children: ReactNode;
}

/** A dark label shown while the pointer rests on the wrapped control. */
export function Tooltip({ title, placement = 'bottom', align = 'center', children }: TooltipProps) {
  const [shown, setShown] = useState(false);
  return (
    <span className="kv-tooltip-anchor" onMouseEnter={() => setShown(true)} onMouseLeave={() => setShown(false)}>
      {children}
      {shown && (
        <span role="tooltip" className={`kv-tooltip kv-tooltip-${placement} kv-tooltip-align-${align}`}>
          {title}
        </span>
      )}
    </span>
  );
}
