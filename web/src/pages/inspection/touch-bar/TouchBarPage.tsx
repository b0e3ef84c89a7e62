import { InspectionLayout } from '../InspectionLayout';
import { FocusHint, KeyCodeBox, Notice } from '../InspectionLayoutParts';
import { FN_NOTICE } from '../noticeTexts';
import { allTouchBarKeysSeen, KEYBOARD_KEYS } from './touchBarKeys';
import { useTouchBarKeys } from './useTouchBarKeys';
import './touchBar.css';

/** The Touch Bar test: "正常" is offered once each of F1 to F12 has been pressed. */
export default function TouchBarPage() {
  const keyCodes = useTouchBarKeys();
  return (
    <InspectionLayout showPassBtn={allTouchBarKeysSeen(keyCodes)}>
      <div className="kv-inspection-content kv-touch-bar-page">
        <Notice lines={[FN_NOTICE]} />
        <div className="kv-touch-bar">
          {KEYBOARD_KEYS.map((code) => (
            <div key={code} data-code={code} className={keyCodes.includes(code) ? 'kv-touch-bar-key is-pressed' : 'kv-touch-bar-key'}>
              {code}
            </div>
          ))}
        </div>
        <KeyCodeBox keyCodes={keyCodes} />
      </div>
      <FocusHint top="calc(35.22vh + 220px)" />
    </InspectionLayout>
  );
}
