import type { ReactNode } from 'react';
import type { DisplayLine, DisplayLink, DisplayTag, DisplayText } from '../../../features/inspection/types';
import { PanelText } from '../../../features/inspection';
import { LINE_COLOURS } from '../../../theme';
import './InfoPanel.css';

const LINK_TEXTS: Readonly<Record<DisplayLink, string>> = {
  editSN: PanelText.editLink,
  refreshSDCard: PanelText.refreshLink,
  refreshCharging: PanelText.refreshLink,
};

export interface InfoPanelProps {
  lines: DisplayLine[];
  /** The report image's copy: no links, the two cards side by side on white with a divider. */
  readOnly?: boolean;
  onLink?: (link: DisplayLink) => void;
  /** Something drawn over the line with this label (the charging bubble). */
  overlays?: Partial<Record<string, ReactNode>>;
}

function Tag({ tag }: { tag: DisplayTag }) {
  const colour = LINE_COLOURS[tag.colour];
  return (
    <span className="kv-info-tag" style={{ color: colour, borderColor: colour }}>
      {tag.text}
    </span>
  );
}

function LineText({ text }: { text: DisplayText }) {
  return (
    <div className="kv-info-text">
      <span style={{ color: LINE_COLOURS[text.colour] }}>{text.text}</span>
      {text.suffix && <span style={{ color: LINE_COLOURS[text.suffix.colour] }}>{text.suffix.text}</span>}
      {text.tags.map((tag, index) => (
        <Tag key={index} tag={tag} />
      ))}
    </div>
  );
}

/** A label that is too long for its column breaks after a slash, never inside a word. */
function LineLabel({ label }: { label: string }) {
  const parts = label.split('/');
  return (
    <div className="kv-info-label">
      {parts.map((part, index) => (
        <span key={index}>
          {part}
          {index < parts.length - 1 && (
            <>
              /<wbr />
            </>
          )}
        </span>
      ))}
    </div>
  );
}

function Line({ line, readOnly, onLink, overlay }: { line: DisplayLine; readOnly?: boolean; onLink?: (link: DisplayLink) => void; overlay?: ReactNode }) {
  const link = !readOnly && line.link;
  return (
    <div className="kv-info-line" data-label={line.label}>
      <LineLabel label={line.label} />
      <div className="kv-info-content">
        {line.texts.map((text, index) => (
          <LineText key={index} text={text} />
        ))}
      </div>
      {link && (
        <button type="button" className="kv-info-link" onClick={() => onLink?.(link)}>
          {LINK_TEXTS[link]}
        </button>
      )}
      {overlay}
    </div>
  );
}

/** The system-information panel: the model's display lines in two cards. */
export function InfoPanel({ lines, readOnly, onLink, overlays }: InfoPanelProps) {
  const cards = ([1, 2] as const).map((card) => lines.filter((line) => line.card === card));
  return (
    <div className={`kv-info-panel${readOnly ? ' kv-info-panel-readonly' : ''}`} data-testid="info-panel">
      {cards.map((cardLines, index) => (
        <div className="kv-info-card" key={index}>
          {cardLines.map((line) => (
            <Line key={line.label} line={line} readOnly={readOnly} onLink={onLink} overlay={overlays?.[line.label]} />
          ))}
        </div>
      ))}
    </div>
  );
}
