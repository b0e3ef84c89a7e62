import { useMemo, useRef } from 'react';
import { useGlobalContext } from '../../../context/GlobalContext';
import type { OSType } from '../../../types/enums';
import { InspectionLayout } from '../InspectionLayout';
import { FocusHint, KeyCodeBoxFrame, Notice } from '../InspectionLayoutParts';
import { useInspectionWindow } from '../InspectionWindowContext';
import { useInputLock } from '../useInputLock';
import { KeyboardView } from './KeyboardView';
import { hiddenKeyCodes } from './pressRules';
import { keyboardNotice } from './texts';
import type { KeyPressStore } from './keyPressStore';
import { useKeyboardTest, useListedCodes } from './useKeyboardTest';

function PressedCodes({ store }: { store: KeyPressStore }) {
  const box = useRef<HTMLDivElement>(null);
  useListedCodes(box, store);
  return <KeyCodeBoxFrame ref={box} />;
}

/** The keyboard test, for an OS type given by the window's global data. */
export function KeyboardTest({ osType }: { osType?: OSType }) {
  useInputLock('disable_keyboard', 'enable_keyboard');
  const { windowData } = useInspectionWindow();
  const store = useKeyboardTest();
  const hidden = useMemo(() => hiddenKeyCodes(osType, windowData?.inspectionItems), [osType, windowData?.inspectionItems]);
  return (
    <InspectionLayout showPassBtn noEscapeClose>
      <div className="kv-inspection-content kv-keyboard-page">
        <Notice lines={keyboardNotice(osType)} />
        <KeyboardView osType={osType} store={store} hidden={hidden} />
        <PressedCodes store={store} />
      </div>
      <FocusHint top="calc(9.89vh + 585px)" />
    </InspectionLayout>
  );
}

export default function KeyboardPage() {
  const { osType } = useGlobalContext();
  return <KeyboardTest osType={osType} />;
}
