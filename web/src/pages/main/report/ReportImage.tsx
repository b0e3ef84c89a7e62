import { forwardRef, type ReactNode } from 'react';
import type { InspectionAbilityItem } from '../../../features/inspection/types';
import { headerDetails, itemOutcome } from '../../../features/report/itemOutcome';
import './reportImage.css';

export interface ReportImageProps {
  productName: string;
  appVersion?: string;
  /** The system-information panel in its read-only form (masked serial, no links). */
  panel: ReactNode;
  items: InspectionAbilityItem[];
  /** The item's icon, coloured when open and grey when closed. */
  renderIcon: (item: InspectionAbilityItem) => ReactNode;
  /** The time printed in the header; the image is drawn again for each submission. */
  now: Date;
}

function ItemCell({ item, icon }: { item: InspectionAbilityItem; icon: ReactNode }) {
  const outcome = itemOutcome(item);
  return (
    <div className={`kv-report-image-item${item.isOpen ? '' : ' kv-report-image-item-closed'}`} data-code={item.code}>
      <span className="kv-report-image-item-icon">{icon}</span>
      <span className="kv-report-image-item-name">{item.name}</span>
      {outcome && <span className={`kv-report-image-outcome kv-report-image-outcome-${outcome.colour}`}>{outcome.text}</span>}
    </div>
  );
}

/**
 * The report image: an area just left of the window's left edge, 1080 px wide, that exists
 * only to be captured with the report.
 */
export const ReportImage = forwardRef<HTMLDivElement, ReportImageProps>(function ReportImage(
  { productName, appVersion, panel, items, renderIcon, now },
  ref,
) {
  return (
    <div ref={ref} className="kv-report-image" aria-hidden="true" data-testid="report-image">
      <div className="kv-report-image-header">
        <span className="kv-report-image-product">{productName}</span>
        <span className="kv-report-image-details">{headerDetails(now, appVersion)}</span>
      </div>
      <div className="kv-report-image-panel">{panel}</div>
      <div className="kv-report-image-items">
        {items.map((item) => (
          <ItemCell key={item.code} item={item} icon={renderIcon(item)} />
        ))}
      </div>
    </div>
  );
});
