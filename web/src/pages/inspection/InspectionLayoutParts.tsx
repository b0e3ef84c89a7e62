import { forwardRef, memo, useLayoutEffect, useRef, type CSSProperties, type ReactNode } from 'react';
import { Alert } from '../../components';
import type { NoticePart } from './noticeTexts';
import { FOCUS_HINT_TEXT } from '../../features/protocol/texts';
import { useInspectionWindow } from './InspectionWindowContext';
import './InspectionLayout.css';

/** "请先点击屏幕" while the window has no keyboard focus; `top` is the page's own position for it. */
export function FocusHint({ top }: { top: CSSProperties['top'] }) {
  const { hasFocus } = useInspectionWindow();
  if (hasFocus) return null;
  return (
    <div className="kv-focus-hint" role="status" style={{ top }}>
      {FOCUS_HINT_TEXT}
    </div>
  );
}

/** A highlighted part of a test page's notice. */
export function Highlight({ children }: { children: ReactNode }) {
  return <span className="kv-inspection-highlight">{children}</span>;
}

/** A test page's notice: the alert box with one line per entry of `lines`. */
export function Notice({ lines }: { lines: NoticePart[][] }) {
  return (
    <Alert>
      {lines.map((parts, line) => (
        <span key={line} className="kv-inspection-notice-line">
          {parts.map((part, index) => (part.highlight ? <Highlight key={index}>{part.text}</Highlight> : part.text))}
        </span>
      ))}
    </Alert>
  );
}

/** Codes per text node of the key-code box: a press rewrites only the last node's text. */
const CODES_PER_CHUNK = 50;

const CodesChunk = memo(function CodesChunk({ text }: { text: string }) {
  return text;
});

/**
 * The empty box for the key codes pressed, for a page that fills it itself (the keyboard test
 * appends each code as it comes, without a render).
 */
export const KeyCodeBoxFrame = forwardRef<HTMLDivElement, { children?: ReactNode }>(function KeyCodeBoxFrame({ children }, ref) {
  return (
    <div ref={ref} className="kv-keycode-box" data-testid="key-codes">
      {children}
    </div>
  );
});

/** The box listing the key codes pressed, in order, kept scrolled to the newest. */
export function KeyCodeBox({ keyCodes }: { keyCodes: readonly string[] }) {
  const box = useRef<HTMLDivElement>(null);
  const count = keyCodes.length;
  useLayoutEffect(() => {
    if (box.current) box.current.scrollTop = box.current.scrollHeight;
  }, [keyCodes, count]);
  const chunks: string[] = [];
  for (let start = 0; start < count; start += CODES_PER_CHUNK) {
    const text = keyCodes.slice(start, start + CODES_PER_CHUNK).join(' ');
    chunks.push(start ? ` ${text}` : text);
  }
  return (
    <KeyCodeBoxFrame ref={box}>
      {chunks.map((text, index) => (
        <CodesChunk key={index} text={text} />
      ))}
    </KeyCodeBoxFrame>
  );
}
