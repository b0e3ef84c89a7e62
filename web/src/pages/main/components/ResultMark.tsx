import { InspectionItemResult } from '../../../types/enums';
import { TEXTS } from '../texts';

type MarkKind = 'passed' | 'failed' | 'untested' | 'closed';

function markKind(open: boolean, result: InspectionItemResult): MarkKind {
  if (!open) return 'closed';
  if (result === InspectionItemResult.Pass) return 'passed';
  if (result === InspectionItemResult.UnPass) return 'failed';
  return 'untested';
}

const DRAWINGS: Readonly<Record<MarkKind, JSX.Element>> = {
  passed: (
    <>
      <circle cx="9" cy="9" r="9" fill="#0AC947" />
      <path d="M5 9.2l2.7 2.7L13 6.6" fill="none" stroke="#fff" strokeWidth="1.8" strokeLinecap="round" strokeLinejoin="round" />
    </>
  ),
  failed: (
    <>
      <circle cx="9" cy="9" r="9" fill="#EC192D" />
      <path d="M6 6l6 6M12 6l-6 6" stroke="#fff" strokeWidth="1.8" strokeLinecap="round" />
    </>
  ),
  untested: (
    <>
      <circle cx="9" cy="9" r="8" fill="none" stroke="#C9CDD4" strokeWidth="1.6" />
      <path d="M6 9h6" stroke="#C9CDD4" strokeWidth="1.6" strokeLinecap="round" />
    </>
  ),
  closed: (
    <>
      <circle cx="9" cy="9" r="8" fill="#F2F3F5" stroke="#C9CDD4" strokeWidth="1.6" />
      <path d="M4.5 13.5l9-9" stroke="#C9CDD4" strokeWidth="1.6" strokeLinecap="round" />
    </>
  ),
};

/** The result mark of a card: passed, failed or untested for an open row, closed otherwise. */
export function ResultMark({ open, result }: { open: boolean; result: InspectionItemResult }) {
  const kind = markKind(open, result);
  return (
    <svg width="18" height="18" viewBox="0 0 18 18" role="img" aria-label={TEXTS.items[kind]} data-mark={kind}>
      {DRAWINGS[kind]}
    </svg>
  );
}
