import type { InspectionAbilityItem, InspectionCount } from '../../../features/inspection/types';
import { ItemFooter, type ItemFooterProps } from './ItemFooter';
import { ItemGrid, type ItemGridProps } from './ItemGrid';
import { OfflineState } from './OfflineState';

export interface ItemSectionProps extends Omit<ItemGridProps, 'items'>, Omit<ItemFooterProps, 'count'> {
  isOnline: boolean;
  items?: InspectionAbilityItem[];
  count: InspectionCount;
}

/** The right side: the item list and its footer while online and ready, the offline notice while offline. */
export function ItemSection({ isOnline, items, count, onToggle, onTestItem, ...footer }: ItemSectionProps) {
  if (!isOnline) return <OfflineState />;
  if (!items) return null;
  return (
    <>
      <div className="kv-main-items">
        <ItemGrid items={items} onToggle={onToggle} onTestItem={onTestItem} />
      </div>
      <ItemFooter count={count} {...footer} />
    </>
  );
}
