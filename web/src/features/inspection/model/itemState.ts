/**
 * The part of the model that the item rows are made of: which items apply, their switches,
 * support and results. A report is built from this part as it stood when the inspector
 * confirmed, whatever changes it afterwards (another product, "重新检测").
 */
import type { LaptopInspectionInfo } from '../types';

export type ItemState = Pick<
  LaptopInspectionInfo,
  | 'supportMap'
  | 'autoResults'
  | 'autoInspectionDt'
  | 'matchedProductList'
  | 'selectedProduct'
  | 'inspectionCodes'
  | 'isInspectionCodesFromApi'
  | 'manualInspectionOpen'
  | 'manualInspectionResults'
>;

export function takeItemState(info: LaptopInspectionInfo): ItemState {
  return {
    supportMap: info.supportMap,
    autoResults: info.autoResults,
    autoInspectionDt: info.autoInspectionDt,
    matchedProductList: info.matchedProductList,
    selectedProduct: info.selectedProduct,
    inspectionCodes: info.inspectionCodes,
    isInspectionCodesFromApi: info.isInspectionCodesFromApi,
    manualInspectionOpen: info.manualInspectionOpen,
    manualInspectionResults: info.manualInspectionResults,
  };
}

/** The facts of `info` with the item part of `items` (the facts keep their latest readings). */
export function withItemState(info: LaptopInspectionInfo, items: ItemState): LaptopInspectionInfo {
  return { ...info, ...items };
}
