import type { DeviceFact } from '../../../features/inspection/types';
import type { MatchedProduct } from '../../../types/server';

/** The product bar's name: the chosen product, else the model and the brand. */
export function productTitle(selected: MatchedProduct | undefined, device: DeviceFact | undefined): string {
  if (selected && selected.productId !== 0) return selected.productName ?? '';
  const model = device?.model ?? '';
  return device?.brand ? `${model}, ${device.brand}` : model;
}
