import type { DeviceFact } from '../../../features/inspection/types';
import type { MatchedProduct } from '../../../types/server';

/**
 * The product bar's name: the chosen product, else the model and the brand; a part the
 * machine did not give is left out with its separator (no ", MacBook" without a model).
 */
export function productTitle(selected: MatchedProduct | undefined, device: DeviceFact | undefined): string {
  if (selected && selected.productId !== 0) return selected.productName ?? '';
  return [device?.model, device?.brand].filter((part) => !!part).join(', ');
}
