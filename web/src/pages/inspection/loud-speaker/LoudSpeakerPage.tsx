import { Alert, Button } from '../../../components';
import { useGlobalContext } from '../../../context/GlobalContext';
import { isOldMacSystem, systemNoticePrefix } from '../../../utils/oldMacSystem';
import { InspectionLayout } from '../InspectionLayout';
import { useInspectionWindow } from '../InspectionWindowContext';
import { DigitInput } from './DigitInput';
import { SoundPlayer } from './SoundPlayer';
import { StepBar } from './StepBar';
import { SpeakerTexts } from './texts';
import { useLoudSpeakerTest, type LoudSpeakerTest } from './useLoudSpeakerTest';
import { AudioFileEnum } from '../../../types/enums';
import '../../../theme/testPanel.css';
import './loudSpeaker.css';

function SpeakerFooter({ test }: { test: LoudSpeakerTest }) {
  const fail = () => void test.lastStep(false);
  if (test.step === 4) {
    return (
      <>
        <Button kind="light" fixedWidth onClick={test.restart}>
          {SpeakerTexts.retest}
        </Button>
        <Button kind="green" fixedWidth onClick={() => void test.onConfirm(true)}>
          {SpeakerTexts.micOk}
        </Button>
        <Button kind="red" fixedWidth onClick={() => void test.onConfirm(false)}>
          {SpeakerTexts.micBad}
        </Button>
      </>
    );
  }
  return (
    <>
      {test.step === 1 && (
        <Button kind="green" fixedWidth onClick={test.nextStep}>
          {SpeakerTexts.speakerOk}
        </Button>
      )}
      <Button kind="red" fixedWidth onClick={fail}>
        {SpeakerTexts.speakerBad}
      </Button>
    </>
  );
}

function SpeakerSteps({ test }: { test: LoudSpeakerTest }) {
  return (
    <>
      <div className="kv-speaker-alert">
        <Alert>{SpeakerTexts.channelsAlert}</Alert>
      </div>
      <div className="kv-test-panel kv-speaker-panel">
        <StepBar step={test.step} />
        <div className="kv-speaker-step">
          {test.step === 1 && <SoundPlayer src={AudioFileEnum.Stereo} />}
          {(test.step === 2 || test.step === 3) && (
            <DigitInput
              key={test.step === 2 ? 'left' : 'right'}
              channel={test.step === 2 ? 'left' : 'right'}
              context={test.audioContext}
              error={test.digitError}
              onEnter={test.enterDigit}
            />
          )}
        </div>
      </div>
    </>
  );
}

function MicrophoneStep({ test }: { test: LoudSpeakerTest }) {
  return (
    <>
      <div className="kv-speaker-alert">
        <Alert>{SpeakerTexts.recordedAlert}</Alert>
      </div>
      <div className="kv-test-panel kv-mic-panel">
        {test.micSoundSrc && <SoundPlayer src={test.micSoundSrc} recordSeconds={test.recordSeconds} />}
      </div>
    </>
  );
}

/** Speakers in stereo, left and right, then the microphone's recording played back. */
export default function LoudSpeakerPage() {
  const { windowData, sendResultOnce } = useInspectionWindow();
  const { osType, osVersion } = useGlobalContext();
  const test = useLoudSpeakerTest(windowData, sendResultOnce);
  const oldSystem = test.showError && isOldMacSystem(osType, osVersion);

  return (
    <InspectionLayout footer={<SpeakerFooter test={test} />}>
      <div className="kv-speaker-page" data-step={test.step}>
        {oldSystem ? (
          <div className="kv-speaker-alert">
            <Alert>{`${systemNoticePrefix(osType, osVersion)}${SpeakerTexts.oldSystemSuffix}`}</Alert>
          </div>
        ) : test.step === 4 ? (
          <MicrophoneStep test={test} />
        ) : (
          <SpeakerSteps test={test} />
        )}
      </div>
    </InspectionLayout>
  );
}
