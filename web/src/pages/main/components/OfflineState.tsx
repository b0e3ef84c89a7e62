import { TEXTS } from '../texts';
import { OfflineIllustration } from './icons';
import './items.css';

/** Shown instead of the item list while the window is offline. */
export function OfflineState() {
  return (
    <div className="kv-offline">
      <OfflineIllustration />
      <div className="kv-offline-text">{TEXTS.offline}</div>
    </div>
  );
}
