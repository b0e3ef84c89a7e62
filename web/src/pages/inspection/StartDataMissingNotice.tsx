import { Alert, Button } from '../../components';
import { closeInspectionWindow } from '../../features/protocol/hostWindow';
import { CLOSE_TEXT, START_DATA_MISSING_TEXT } from '../../features/protocol/texts';
import { useEscapeClose } from './useEscapeClose';
import './InspectionLayout.css';

/** The way out of an inspection window that never received its start data. */
export function StartDataMissingNotice() {
  useEscapeClose(true);
  return (
    <div className="kv-inspection kv-inspection-missing">
      <Alert>{START_DATA_MISSING_TEXT}</Alert>
      <Button kind="light" fixedWidth onClick={() => void closeInspectionWindow()}>
        {CLOSE_TEXT}
      </Button>
    </div>
  );
}
