/** Texts of the speaker and microphone test. */
export const SpeakerTexts = {
  micError: '麦克风设备异常，无法录制音频',
  recordingFaulty: '录音文件异常，无法播放录音',
  audioFaulty: '音频文件异常，无法播放',
  channelsAlert: '请用立体声、左声道、右声道播放声音',
  recordedAlert: '音频录制已完成，正在自动播放录音',
  digitPrompt: '听筒将随机播放的一个数字，请输入你听到的数字',
  digitPlaceholder: '请输入你听到的数字，按回车键确认',
  digitMismatch: '输入数字与扬声器播放数字不匹配',
  speakerOk: '扬声器正常',
  speakerBad: '扬声器异常',
  retest: '重新检测扬声器',
  micOk: '麦克风正常',
  micBad: '麦克风异常',
  oldSystemSuffix: ' , 软件暂不支持 麦克风 检测，请人工检测 扬声器 与 麦克风 并取证',
  stepNames: ['立体声', '左声道', '右声道'],
} as const;

/** How long the mismatch text shows before the speaker part ends as failed. */
export const MISMATCH_DELAY_MS = 500;
