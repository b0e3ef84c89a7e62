import { useState } from 'react';
import { Dialog, RadioGroup, toast } from '../../../components';
import type { MatchedProduct } from '../../../types/server';
import { invokeLog } from '../../../utils/invokeLog';
import { TEXTS } from '../texts';

export const PRODUCT_DIALOG_Z_INDEX = 900;

export interface ProductDialogProps {
  open: boolean;
  products: MatchedProduct[];
  selected?: MatchedProduct;
  onSelect: (product: MatchedProduct) => void;
  onClose: () => void;
}

/**
 * The choice among the offered products; it cannot be closed before a first choice. The choice
 * lives only while the dialog is open and starts, from its first frame, at the product selected at
 * that moment (again when the selection changes while it is open), so a confirm can never hand
 * over an older choice.
 */
export function ProductDialog(props: ProductDialogProps) {
  return props.open ? <ProductChoice key={props.selected?.productId ?? ''} {...props} /> : null;
}

function ProductChoice({ products, selected, onSelect, onClose }: ProductDialogProps) {
  const [choice, setChoice] = useState<MatchedProduct | undefined>(selected);

  const close = () => {
    if (!selected) {
      toast(TEXTS.product.choose);
      return;
    }
    onClose();
  };

  const confirm = () => {
    if (!choice) {
      toast(TEXTS.product.choose);
      return;
    }
    invokeLog.info(`ProductModal -> 手动选择型号: ${JSON.stringify(choice)}`);
    onSelect(choice);
    onClose();
  };

  return (
    <Dialog
      open
      title={TEXTS.product.title}
      zIndex={PRODUCT_DIALOG_Z_INDEX}
      onClose={close}
      onConfirm={confirm}
      width={480}
    >
      <RadioGroup
        options={products as unknown as Array<Record<string, unknown>>}
        labelKey="productName"
        valueKey="productId"
        value={choice?.productId}
        onChange={(_, option) => setChoice(option as unknown as MatchedProduct)}
      />
    </Dialog>
  );
}
