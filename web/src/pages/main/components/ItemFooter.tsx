import { Button } from '../../../components';
import type { InspectionCount } from '../../../features/inspection/types';
import { TEXTS } from '../texts';
import { footerMode, showsRetestWhenFinished } from '../utils/footerMode';
import './items.css';

export interface ItemFooterProps {
  count: InspectionCount;
  onStart: () => void;
  onRetest: () => void;
  onCreateReport: () => void;
  /** Shown (Windows only, after a report) as the administrator-account link; absent hides it. */
  onCreateAdministrator?: () => void;
}

/** The buttons under the item list, by how many interactive rows are tested. */
export function ItemFooter({ count, onStart, onRetest, onCreateReport, onCreateAdministrator }: ItemFooterProps) {
  const mode = footerMode(count);
  const retest = (
    <Button kind="light" fixedWidth onClick={onRetest}>
      {TEXTS.footer.retest}
    </Button>
  );
  return (
    <div className="kv-item-footer" data-mode={mode}>
      {mode === 'finished' && (
        <>
          {onCreateAdministrator && (
            <span className="kv-admin-note">
              {TEXTS.footer.adminNote}
              <button type="button" className="kv-text-link" onClick={onCreateAdministrator}>
                {TEXTS.footer.adminLink}
              </button>
            </span>
          )}
          {showsRetestWhenFinished(count) && retest}
          <Button kind="primary" fixedWidth onClick={onCreateReport}>
            {TEXTS.footer.createReport}
          </Button>
        </>
      )}
      {mode === 'fresh' && (
        <Button kind="primary" fixedWidth onClick={onStart}>
          {TEXTS.footer.start}
        </Button>
      )}
      {mode === 'partial' && (
        <>
          {retest}
          <Button kind="primary" fixedWidth onClick={onStart}>
            {TEXTS.footer.continue}
          </Button>
        </>
      )}
    </div>
  );
}
