import { InspectionLayout } from '../InspectionLayout';
import { Notice } from '../InspectionLayoutParts';
import { useInputLock } from '../useInputLock';
import { StrokeCanvas } from './StrokeCanvas';
import { TRACKPAD_NOTICES } from './texts';
import { useTrackpadSteps } from './useTrackpadSteps';
import './touchPanel.css';

/** The trackpad test: a left click, a right click, then the pointer's path drawn in the area. */
export default function TouchPanelPage() {
  useInputLock('disable_mouse', 'enable_mouse');
  const { step, highlight } = useTrackpadSteps();
  const lit = (half: 1 | 2) => (highlight && step === half ? ' is-lit' : '');
  return (
    <InspectionLayout showPassBtn={step === 3}>
      <div className="kv-inspection-content kv-trackpad-page">
        <Notice lines={[TRACKPAD_NOTICES[step]]} />
        <div className="kv-trackpad-area">
          <StrokeCanvas active={step === 3} />
          {step !== 3 && (
            <div className="kv-trackpad-buttons" data-testid="trackpad-buttons">
              <div className={`kv-trackpad-button kv-trackpad-left${lit(1)}`} />
              <div className={`kv-trackpad-button kv-trackpad-right${lit(2)}`} />
            </div>
          )}
        </div>
      </div>
    </InspectionLayout>
  );
}
