import type { InspectionAbilityItem } from '../../../features/inspection/types';
import { ItemIcon } from './ItemIcon';
import { ResultMark } from './ResultMark';
import { Switch } from './Switch';
import './items.css';

export interface ItemGridProps {
  items: InspectionAbilityItem[];
  onToggle: (item: InspectionAbilityItem, open: boolean) => void;
  /** A click on an open interactive card tests that item alone. */
  onTestItem: (item: InspectionAbilityItem) => void;
}

function ItemCard({ item, onToggle, onTestItem }: { item: InspectionAbilityItem } & Omit<ItemGridProps, 'items'>) {
  const testable = item.isOpen && !item.isAuto;
  return (
    <div
      className={`kv-item-card${item.isOpen ? '' : ' kv-item-card-closed'}${testable ? ' kv-item-card-testable' : ''}`}
      data-code={item.code}
      data-result={item.result}
      data-open={item.isOpen}
      onClick={() => {
        if (testable) onTestItem(item);
      }}
    >
      <ItemIcon code={item.code} open={item.isOpen} />
      <span className="kv-item-name">{item.name}</span>
      <ResultMark open={item.isOpen} result={item.result} />
      <Switch checked={item.isOpen} label={item.name} onChange={(open) => onToggle(item, open)} />
    </div>
  );
}

/** The inspection items as cards, at least 240 px wide each, in row order. */
export function ItemGrid({ items, onToggle, onTestItem }: ItemGridProps) {
  return (
    <div className="kv-item-grid" data-testid="item-grid">
      {items.map((item) => (
        <ItemCard key={item.code} item={item} onToggle={onToggle} onTestItem={onTestItem} />
      ))}
    </div>
  );
}
