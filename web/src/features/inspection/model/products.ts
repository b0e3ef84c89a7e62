/** Product matching and the items a product has, decided from the gateway's replies. */
import type { InspectionAbilityCode } from '../../../types/enums';
import type { MappingModelData, MappingModelParams, MatchedProduct, ServerResponse } from '../../../types/server';
import { INSPECTION_ABILITY_CODES_ALL, NO_PRODUCT } from '../constants';
import type { CpuFact, DeviceFact } from '../types';
import { asNumber, asRecord, asRecordList, asText, type Json } from './values';

/** The body of the product-matching request. */
export function mappingModelParams(device: DeviceFact | undefined, cpu: CpuFact | undefined): MappingModelParams {
  const params: MappingModelParams = {
    DeviceInfo_Brand: device?.brand?.trim(),
    DeviceInfo_Model: device?.model?.trim(),
    'LaptopDeviceinfo_CPU.Name': cpu?.transformedName,
    'LaptopDeviceinfo_CPU.Speed': cpu?.speedStr,
    'LaptopDeviceinfo_CPU.LogicCores': cpu?.logicCores === undefined ? undefined : String(cpu.logicCores),
  };
  return params;
}

function readProduct(data: Json | undefined): MatchedProduct | undefined {
  const productId = asNumber(data?.productId);
  if (productId === undefined) return undefined;
  return { categoryId: asNumber(data?.categoryId) ?? NO_PRODUCT.categoryId, productId, productName: asText(data?.productName) ?? '' };
}

export type ProductMatch =
  | { kind: 'several'; offered: MatchedProduct[] }
  | { kind: 'one'; selected: MatchedProduct; offered: MatchedProduct[] }
  | { kind: 'none'; message?: string };

/**
 * A non-empty choice list is offered whatever the reply's code; else a successful reply's
 * product is selected; else nothing matched. Offers always end with `NO_PRODUCT`.
 */
export function decideProductMatch(reply: ServerResponse<MappingModelData> | undefined): ProductMatch {
  const data = asRecord(reply?.data);
  const choices = (asRecordList(data?.chooseProductList) ?? [])
    .map(readProduct)
    .filter((product): product is MatchedProduct => product !== undefined);
  if (choices.length > 0) return { kind: 'several', offered: [...choices, NO_PRODUCT] };
  const product = reply?.isSucceed ? readProduct(data) : undefined;
  if (product) return { kind: 'one', selected: product, offered: [product, NO_PRODUCT] };
  return { kind: 'none', message: asText(reply?.resultMessage) };
}

/**
 * The items of a product's property list, in display order; absent when the reply is not
 * usable (failed, no data, or an empty list: then every item applies).
 */
export function codesFromProperties(reply: ServerResponse<unknown> | undefined): InspectionAbilityCode[] | undefined {
  if (!reply?.isSucceed || reply.data === undefined || reply.data === null) return undefined;
  const properties = asRecordList(reply.data);
  if (!properties || properties.length === 0) return undefined;
  const listed = new Set(properties.map((property) => asText(property.code)));
  return INSPECTION_ABILITY_CODES_ALL.filter((code) => listed.has(code));
}
