import type { ReactNode } from 'react';
import { Button } from '../../components';
import { CloseIcon } from '../../components/icons';
import { closeInspectionWindow } from '../../features/protocol/hostWindow';
import { CLOSE_TEXT, FAIL_TEXT, PASS_TEXT } from '../../features/protocol/texts';
import type { InspectionLayoutOptions } from '../../features/protocol/types';
import { useInspectionWindow } from './InspectionWindowContext';
import { useEscapeClose } from './useEscapeClose';
import './InspectionLayout.css';

export interface InspectionLayoutProps extends InspectionLayoutOptions {
  children?: ReactNode;
}

function DefaultButtons({ showPassBtn }: { showPassBtn?: boolean }) {
  const { simpleConfirm } = useInspectionWindow();
  return (
    <>
      {showPassBtn && (
        <Button kind="green" fixedWidth onClick={() => void simpleConfirm(true)}>
          {PASS_TEXT}
        </Button>
      )}
      <Button kind="red" fixedWidth onClick={() => void simpleConfirm(false)}>
        {FAIL_TEXT}
      </Button>
    </>
  );
}

/** The frame of every test page: title and close button above, the result buttons below. */
export function InspectionLayout({ hide, showPassBtn, noEscapeClose, footer, children }: InspectionLayoutProps) {
  const { windowData } = useInspectionWindow();
  useEscapeClose(!noEscapeClose);
  const hiddenClass = hide ? ' is-hidden' : '';
  return (
    <div className="kv-inspection">
      <div className="kv-inspection-page">{children}</div>
      <header className={`kv-inspection-header${hiddenClass}`}>
        <button
          type="button"
          className="kv-inspection-close"
          aria-label={CLOSE_TEXT}
          onClick={() => void closeInspectionWindow()}
        >
          <CloseIcon />
        </button>
        <h1 className="kv-inspection-title">{windowData?.title}</h1>
      </header>
      <footer className={`kv-inspection-footer${hiddenClass}`}>{footer ?? <DefaultButtons showPassBtn={showPassBtn} />}</footer>
    </div>
  );
}
