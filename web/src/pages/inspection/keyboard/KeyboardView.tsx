import { memo, useCallback, useRef } from 'react';
import { OSType } from '../../../types/enums';
import {
  KeyLayoutFunction,
  KeyLayoutMacArrow,
  KeyLayoutMacUS,
  KeyLayoutNumeric,
  KeyLayoutWin,
  MAC_ARROW_AREA_CODE,
  type KeyboardKeyItem,
  type KeyboardLayout,
} from './layouts';
import type { KeyPressStore } from './keyPressStore';
import { keyFill, type KeyActiveData } from './pressRules';
import { useKeyClass } from './useKeyboardTest';
import './keyboard.css';

interface KeyCapProps {
  item: KeyboardKeyItem;
  /** The key's code is hidden: drawn blank and never coloured. */
  hidden: boolean;
  store: KeyPressStore;
}

/** One key; its fill follows its press state without a render. */
const KeyCap = memo(function KeyCap({ item, hidden, store }: KeyCapProps) {
  const element = useRef<HTMLDivElement>(null);
  const code = hidden ? '' : item.code;
  const shape = (item.classes ?? []).map((name) => `kv-key-${name}`).join(' ');
  const classFor = useCallback(
    (state: KeyActiveData | undefined) => `kv-key ${shape} kv-key-fill-${code ? keyFill(state) : 'untested'}`,
    [shape, code],
  );
  useKeyClass(element, store, code, classFor);
  return (
    <div ref={element} className={classFor(code ? store.stateOf(code) : undefined)} data-code={code || undefined}>
      {code ? item.label : ''}
    </div>
  );
});

interface LayoutProps {
  store: KeyPressStore;
  hidden: ReadonlySet<string>;
}

function KeyRows({ layout, store, hidden, className }: LayoutProps & { layout: KeyboardLayout; className: string }) {
  return (
    <div className={className}>
      {layout.map((row, rowIndex) => (
        <div className="kv-key-row" key={rowIndex}>
          {row.map((item, index) =>
            item.code === MAC_ARROW_AREA_CODE ? (
              <KeyRows key={index} layout={KeyLayoutMacArrow} store={store} hidden={hidden} className="kv-key-arrows" />
            ) : (
              <KeyCap key={index} item={item} hidden={hidden.has(item.code)} store={store} />
            ),
          )}
        </div>
      ))}
    </div>
  );
}

/** The keyboard picture of the OS type, each key in its press state's colour. */
export const KeyboardView = memo(function KeyboardView({ osType, ...props }: LayoutProps & { osType?: OSType }) {
  if (osType === OSType.Windows) {
    return (
      <div className="kv-keyboard kv-keyboard-win">
        <KeyRows layout={KeyLayoutWin} className="kv-key-box kv-key-box-main" {...props} />
        <KeyRows layout={KeyLayoutFunction} className="kv-key-box kv-key-box-function" {...props} />
        <KeyRows layout={KeyLayoutNumeric} className="kv-key-box kv-key-box-numeric" {...props} />
      </div>
    );
  }
  return (
    <div className="kv-keyboard">
      <KeyRows layout={KeyLayoutMacUS} className="kv-key-box kv-key-box-main" {...props} />
    </div>
  );
});
