import { TEXTS } from '../texts';
import { ErrorIcon } from './icons';
import './items.css';

/** The white bubble just above the charging line, pointing at it. */
export function ChargingBubble() {
  return (
    <div className="kv-charging-bubble" role="alert">
      <ErrorIcon />
      <span>{TEXTS.tips.charging}</span>
    </div>
  );
}
