import { createContext, useContext, type ReactNode } from 'react';
import { useGlobalContext } from '../../context/GlobalContext';
import type { LaptopInspectionModel } from './types';
import { useLaptopInspectionInfo } from './useLaptopInspectionInfo';

const InspectionModelContext = createContext<LaptopInspectionModel | undefined>(undefined);

/** Creates the main window's one model (its readings start when it is first shown) and hands it down. */
export function InspectionModelProvider({ children }: { children: ReactNode }) {
  const { osType } = useGlobalContext();
  const model = useLaptopInspectionInfo(osType);
  return <InspectionModelContext.Provider value={model}>{children}</InspectionModelContext.Provider>;
}

/** Hands a given model down (tests and previews). */
export function InspectionModelValueProvider({ model, children }: { model: LaptopInspectionModel; children: ReactNode }) {
  return <InspectionModelContext.Provider value={model}>{children}</InspectionModelContext.Provider>;
}

export function useInspectionModel(): LaptopInspectionModel {
  const model = useContext(InspectionModelContext);
  if (!model) throw new Error('useInspectionModel outside InspectionModelProvider');
  return model;
}
