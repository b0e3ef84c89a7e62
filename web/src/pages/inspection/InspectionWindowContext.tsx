import { createContext, useContext } from 'react';
import type { InspectionWindowApi } from '../../features/protocol/types';

const InspectionWindowContext = createContext<InspectionWindowApi | undefined>(undefined);

/** Provided by the inspection window's host to every test page. */
export const InspectionWindowProvider = InspectionWindowContext.Provider;

/** The inspection window's start data, focus state and result operations. */
export function useInspectionWindow(): InspectionWindowApi {
  const value = useContext(InspectionWindowContext);
  if (!value) throw new Error('useInspectionWindow outside the inspection window host');
  return value;
}
