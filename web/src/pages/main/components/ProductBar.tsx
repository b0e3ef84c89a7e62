import { Button, Tooltip } from '../../../components';
import { TEXTS } from '../texts';
import { WarrantyIcon } from './icons';
import './bars.css';

export interface ProductBarProps {
  title: string;
  canChangeModel: boolean;
  onChangeModel: () => void;
  onWarranty: () => void;
  onScreenTest: () => void;
}

/** The product's name with its change link, the warranty guide and the screen test. */
export function ProductBar({ title, canChangeModel, onChangeModel, onWarranty, onScreenTest }: ProductBarProps) {
  return (
    <div className="kv-product-bar">
      <div className="kv-product-name-area">
        <span className="kv-product-name" data-testid="product-name" title={title}>
          {title}
        </span>
        {canChangeModel && (
          <button type="button" className="kv-text-link" onClick={onChangeModel}>
            {TEXTS.productBar.changeModel}
          </button>
        )}
      </div>
      <div className="kv-product-actions">
        <Tooltip title={TEXTS.productBar.warrantyTooltip} align="right">
          <button type="button" className="kv-product-icon-button" aria-label={TEXTS.productBar.warrantyTooltip} onClick={onWarranty}>
            <WarrantyIcon />
          </button>
        </Tooltip>
        <Button kind="primary" onClick={onScreenTest}>
          {TEXTS.productBar.screenDisplay}
        </Button>
      </div>
    </div>
  );
}
