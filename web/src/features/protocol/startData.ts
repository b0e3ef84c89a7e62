import { InspectionAbilityCode, InspectionAbilityName } from '../../types/enums';
import type { InspectionAbilityItem } from '../inspection/types';
import type { InspectionWindowStartData } from './types';

/** The route of each test page; codes without one never open a page. */
export const InspectionCodeUrlMap: Readonly<Partial<Record<InspectionAbilityCode, string>>> = {
  [InspectionAbilityCode.LaptopTouchPanel]: '/inspection/touch-panel',
  [InspectionAbilityCode.LaptopCamera]: '/inspection/camera',
  [InspectionAbilityCode.LaptopKeyboard]: '/inspection/keyboard',
  [InspectionAbilityCode.LaptopTouchScreen]: '/inspection/touch-screen',
  [InspectionAbilityCode.LaptopLoudSpeaker]: '/inspection/loud-speaker',
  [InspectionAbilityCode.LaptopUsbInterface]: '/inspection/usb-interface',
  [InspectionAbilityCode.LaptopTouchBar]: '/inspection/touch-bar',
};

/** Whether the test of `code` must send a snapshot; absent while the version information is not loaded. */
export function needScreenShotOf(code: InspectionAbilityCode, printScreenAppCodes?: string): boolean | undefined {
  if (printScreenAppCodes === undefined) return undefined;
  if (code === InspectionAbilityCode.LaptopLoudSpeaker) {
    return (
      printScreenAppCodes.includes(InspectionAbilityCode.LaptopLoudSpeaker) ||
      printScreenAppCodes.includes(InspectionAbilityCode.LaptopMic)
    );
  }
  return printScreenAppCodes.includes(code);
}

/** The start data of `item`, the `index`-th (0-based) of `total` candidates; nothing when it has no page. */
export function buildStartData(
  item: InspectionAbilityItem,
  index: number,
  total: number,
  inspectionItems: InspectionAbilityItem[] | null,
  printScreenAppCodes?: string,
): InspectionWindowStartData | undefined {
  const url = InspectionCodeUrlMap[item.code];
  if (!url) return undefined;
  const data: InspectionWindowStartData = {
    title: `${InspectionAbilityName[item.code]}检测 ${index + 1}/${total}`,
    url,
    code: item.code,
    inspectionItems,
  };
  const needScreenShot = needScreenShotOf(item.code, printScreenAppCodes);
  if (needScreenShot !== undefined) data.needScreenShot = needScreenShot;
  return data;
}
