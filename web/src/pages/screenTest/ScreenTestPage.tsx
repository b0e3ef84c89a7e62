import type { MouseEvent } from 'react';
import { Colors } from './colors';
import { useScreenTest } from './useScreenTest';
import './screenTest.css';

const stop = (event: MouseEvent) => event.stopPropagation();

function CloseImage({ onClick }: { onClick: () => void }) {
  return (
    <svg
      className="kv-screen-close"
      role="button"
      aria-label="关闭"
      width="30"
      height="30"
      viewBox="0 0 30 30"
      onClick={onClick}
    >
      <circle cx="15" cy="15" r="14" fill="rgba(0,0,0,0.4)" stroke="#fff" strokeWidth="1.5" />
      <path d="M10 10l10 10M20 10L10 20" stroke="#fff" strokeWidth="2" strokeLinecap="round" />
    </svg>
  );
}

/** Fills the window with one colour at a time; clicks advance, the bars choose or close. */
export default function ScreenTestPage() {
  const { index, hovered, onPointerMove, advance, select, close } = useScreenTest();
  const color = Colors[index];
  const controlsClass = `kv-screen-bar${hovered ? ' kv-screen-bar-visible' : ''}`;

  return (
    <div
      className="kv-screen-test"
      data-color-index={index}
      style={{ background: color.fill }}
      onMouseMove={onPointerMove}
      onClick={advance}
    >
      <div className="kv-screen-caption" style={{ color: color.textColor }}>
        {color.name}
      </div>
      <div className={`${controlsClass} kv-screen-top`} onClick={stop} aria-hidden={!hovered}>
        <span className="kv-screen-top-name">{color.name}</span>
        <CloseImage onClick={close} />
      </div>
      <div className={`${controlsClass} kv-screen-bottom`} onClick={stop} aria-hidden={!hovered}>
        {Colors.map((item, itemIndex) => (
          <button
            key={item.name}
            type="button"
            className={`kv-screen-color-button${itemIndex === index ? ' kv-screen-color-current' : ''}`}
            onClick={() => select(itemIndex)}
          >
            {item.name}
          </button>
        ))}
      </div>
    </div>
  );
}
