import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from '../../../components';
import type { InspectionWindowCompleteData, InspectionWindowStartData } from '../../../features/protocol/types';
import { InspectionAbilityCode, InspectionItemResult } from '../../../types/enums';
import { saveSnapshot } from '../../../utils/snapshot';
import { wrappedInvoke } from '../../../utils/wrappedInvoke';
import { isDigitMatch } from './digits';
import { type MicRecording, startMicRecording } from './micRecording';
import { MISMATCH_DELAY_MS, SpeakerTexts } from './texts';

export type SpeakerStep = 1 | 2 | 3 | 4;

export interface LoudSpeakerTest {
  step: SpeakerStep;
  showError: boolean;
  /** Seconds recorded, once the recording has stopped. */
  recordSeconds: number;
  micSoundSrc?: string;
  audioContext?: AudioContext;
  /** The digit field's mismatch text, shown while a wrong digit waits to end the speaker part. */
  digitError?: string;
  /** Step 1 → 2 ("扬声器正常"), step 2 → 3 (left digit right). */
  nextStep: () => void;
  /**
   * Ends the speaker part with its result and goes to the microphone step; once per round
   * (a second end while the recording stops or afterwards does nothing).
   */
  lastStep: (pass: boolean) => Promise<void>;
  /**
   * Enter released in the digit field: the played digit goes on (step 2 to 3, step 3 ends the
   * speaker part as passed); a wrong or empty one shows the mismatch text and ends the speaker
   * part as failed 500 ms later.
   */
  enterDigit: (stored: string, digit: string) => void;
  /** "重新检测扬声器": a new recording, back to step 1. */
  restart: () => void;
  /** The microphone verdict: sends both entries. */
  onConfirm: (pass: boolean) => Promise<void>;
}

interface RecordingState {
  recorder?: MicRecording;
  /** Start time in ms while recording; seconds recorded after the stop. */
  recordTime: number;
  micSoundFile?: string;
}

const resultOf = (pass: boolean) => (pass ? InspectionItemResult.Pass : InspectionItemResult.UnPass);

export function useLoudSpeakerTest(
  windowData: InspectionWindowStartData | undefined,
  sendResultOnce: (build: () => Promise<InspectionWindowCompleteData[]>) => Promise<void>,
): LoudSpeakerTest {
  const [step, setStepState] = useState<SpeakerStep>(1);
  const [digitError, setDigitError] = useState<string>();
  const currentStep = useRef<SpeakerStep>(1);
  const mismatchTimer = useRef<number>();
  // Set when the speaker part starts to end; cleared by "重新检测扬声器" for the next round.
  const speakerEnding = useRef(false);
  const cancelMismatch = useCallback(() => {
    window.clearTimeout(mismatchTimer.current);
    mismatchTimer.current = undefined;
  }, []);
  const [showError, setShowError] = useState(false);
  const [recordSeconds, setRecordSeconds] = useState(0);
  const [micSoundSrc, setMicSoundSrc] = useState<string>();
  const [audioContext, setAudioContext] = useState<AudioContext>();
  const recording = useRef<RecordingState>({ recordTime: 0 });
  const loudSpeakerResult = useRef<InspectionWindowCompleteData>();
  const context = useRef<AudioContext>();
  const mounted = useRef(true);
  const latestWindowData = useRef(windowData);
  latestWindowData.current = windowData;

  const handleInit = useCallback(async () => {
    const audio = context.current;
    if (!audio) return;
    const started = await startMicRecording(audio);
    if (!mounted.current) {
      if ('recorder' in started) started.recorder.cancel();
      return;
    }
    if ('error' in started) {
      if (started.error === 'refused') toast(SpeakerTexts.micError);
      setShowError(true);
      return;
    }
    recording.current = { ...recording.current, recorder: started.recorder, recordTime: Date.now() };
  }, []);

  const handlePause = useCallback(async () => {
    const { recorder, recordTime } = recording.current;
    if (!recorder) return;
    const seconds = (Date.now() - recordTime) / 1000;
    recording.current = { ...recording.current, recorder: undefined, recordTime: seconds };
    const saved = await recorder.stop();
    recording.current.micSoundFile = saved.file;
    if (!mounted.current) {
      URL.revokeObjectURL(saved.url);
      return;
    }
    setRecordSeconds(seconds);
    setMicSoundSrc((previous) => {
      if (previous) URL.revokeObjectURL(previous);
      return saved.url;
    });
  }, []);

  useEffect(() => {
    mounted.current = true;
    void wrappedInvoke('set_volume_max');
    void wrappedInvoke('start_server');
    const audio = typeof AudioContext === 'function' ? new AudioContext() : undefined;
    context.current = audio;
    setAudioContext(audio);
    if (audio) void handleInit();
    else setShowError(true);
    return () => {
      mounted.current = false;
      cancelMismatch();
      recording.current.recorder?.cancel();
      recording.current.recorder = undefined;
      void audio?.close().catch(() => undefined);
    };
  }, [cancelMismatch, handleInit]);

  const takeSnapshot = async () => (latestWindowData.current?.needScreenShot ? saveSnapshot() : undefined);

  /** Every step change: a new step starts without a pending mismatch. */
  const setStep = useCallback(
    (next: SpeakerStep) => {
      cancelMismatch();
      setDigitError(undefined);
      currentStep.current = next;
      setStepState(next);
    },
    [cancelMismatch],
  );

  const lastStep = useCallback(async (pass: boolean) => {
    if (speakerEnding.current) return;
    speakerEnding.current = true;
    cancelMismatch();
    await handlePause();
    const screenShot = await takeSnapshot();
    loudSpeakerResult.current = {
      code: InspectionAbilityCode.LaptopLoudSpeaker,
      result: resultOf(pass),
      ...(screenShot !== undefined && { screenShot }),
    };
    if (mounted.current) setStep(4);
  }, [cancelMismatch, handlePause, setStep]);

  const nextStep = useCallback(() => {
    const now = currentStep.current;
    if (speakerEnding.current || now >= 3) return;
    setStep((now + 1) as SpeakerStep);
  }, [setStep]);

  const enterDigit = useCallback(
    (stored: string, digit: string) => {
      if (speakerEnding.current || mismatchTimer.current !== undefined) return;
      if (isDigitMatch(stored, digit)) {
        if (currentStep.current === 3) void lastStep(true);
        else nextStep();
        return;
      }
      setDigitError(SpeakerTexts.digitMismatch);
      mismatchTimer.current = window.setTimeout(() => {
        mismatchTimer.current = undefined;
        void lastStep(false);
      }, MISMATCH_DELAY_MS);
    },
    [lastStep, nextStep],
  );

  const restart = useCallback(() => {
    speakerEnding.current = false;
    setStep(1);
    void handleInit();
  }, [handleInit, setStep]);

  const onConfirm = useCallback(
    async (pass: boolean) => {
      const speaker = loudSpeakerResult.current;
      if (!speaker) return;
      await sendResultOnce(async () => {
        const screenShot = await takeSnapshot();
        const { micSoundFile } = recording.current;
        return [
          speaker,
          {
            code: InspectionAbilityCode.LaptopMic,
            result: resultOf(pass),
            ...(screenShot !== undefined && { screenShot }),
            ...(micSoundFile !== undefined && { micSoundFile }),
          },
        ];
      });
    },
    [sendResultOnce],
  );

  useEffect(() => {
    if (step === 4 && !micSoundSrc) toast(SpeakerTexts.recordingFaulty);
    // Only when the step is shown.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [step]);

  return {
    step,
    showError,
    recordSeconds,
    micSoundSrc,
    audioContext,
    digitError,
    nextStep,
    lastStep,
    enterDigit,
    restart,
    onConfirm,
  };
}
