import { memo } from 'react';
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
import { keyFill, type KeyActiveData, type KeyStates } from './pressRules';
import './keyboard.css';

interface KeyCapProps {
  item: KeyboardKeyItem;
  /** The key's code is hidden: drawn blank and never coloured. */
  hidden: boolean;
  state?: KeyActiveData;
}

const KeyCap = memo(function KeyCap({ item, hidden, state }: KeyCapProps) {
  const code = hidden ? '' : item.code;
  const shape = (item.classes ?? []).map((name) => `kv-key-${name}`).join(' ');
  const fill = code ? keyFill(state) : 'untested';
  return (
    <div className={`kv-key ${shape} kv-key-fill-${fill}`} data-code={code || undefined}>
      {code ? item.label : ''}
    </div>
  );
});

interface LayoutProps {
  states: KeyStates;
  hidden: ReadonlySet<string>;
}

function KeyRows({ layout, states, hidden, className }: LayoutProps & { layout: KeyboardLayout; className: string }) {
  return (
    <div className={className}>
      {layout.map((row, rowIndex) => (
        <div className="kv-key-row" key={rowIndex}>
          {row.map((item, index) =>
            item.code === MAC_ARROW_AREA_CODE ? (
              <KeyRows key={index} layout={KeyLayoutMacArrow} states={states} hidden={hidden} className="kv-key-arrows" />
            ) : (
              <KeyCap key={index} item={item} hidden={hidden.has(item.code)} state={states[item.code]} />
            ),
          )}
        </div>
      ))}
    </div>
  );
}

/** The keyboard picture of the OS type, each key in its press state's colour. */
export function KeyboardView({ osType, ...props }: LayoutProps & { osType?: OSType }) {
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
}
