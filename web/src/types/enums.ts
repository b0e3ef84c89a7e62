/** Shared enumerations and constants of every window. */

export enum Env {
  UAT = 'uat',
  PROD = 'production',
}

export enum OSType {
  Mac = 'Mac',
  Windows = 'Windows',
}

/** The platform's operating-system kind mapped to `OSType`; other kinds have no entry. */
export const OS_TYPE_MAP: Readonly<Record<string, OSType>> = {
  Darwin: OSType.Mac,
  Windows_NT: OSType.Windows,
};

export enum WindowLabel {
  Main = 'main',
  ScreenTest = 'screenTest',
  Inspection = 'inspection',
}

export enum WindowEventName {
  InspectionStart = 'inspectionStart',
  InspectionComplete = 'inspectionComplete',
}

export enum InspectionItemResult {
  Unknown = '0',
  Pass = '1',
  UnPass = '2',
}

export enum AppFileDir {
  Setting = 'settings',
  Inspection = 'inspection',
  Log = 'log',
  Snapshot = 'snapshot',
}

export enum AppFilePath {
  EnvSetting = 'settings/env.txt',
  WifiSetting = 'settings/wifi-setting.json',
  LogFile = 'log/output.log',
}

export const OSSUploadPrefix = 'laptop-inspection';

export enum AudioFileEnum {
  Left = '/audio/left/m_left.mp3',
  Right = '/audio/right/m_right.mp3',
  Stereo = '/audio/m_stereo.mp3',
}

export enum InspectionAbilityCode {
  LaptopWifi = 'LaptopWifi',
  LaptopBlueTooth = 'LaptopBlueTooth',
  LaptopKeyboard = 'LaptopKeyboard',
  LaptopTouchScreen = 'LaptopTouchScreen',
  LaptopTouchPanel = 'LaptopTouchPanel',
  LaptopLoudSpeaker = 'LaptopLoudSpeaker',
  LaptopMic = 'LaptopMic',
  LaptopCamera = 'LaptopCamera',
  LaptopFingerprint = 'LaptopFingerprint',
  LaptopUsbInterface = 'LaptopUsbInterface',
  LaptopTouchBar = 'LaptopTouchBar',
}

export const InspectionAbilityName: Readonly<Record<InspectionAbilityCode, string>> = {
  [InspectionAbilityCode.LaptopWifi]: 'WIFI',
  [InspectionAbilityCode.LaptopBlueTooth]: '蓝牙',
  [InspectionAbilityCode.LaptopKeyboard]: '键盘',
  [InspectionAbilityCode.LaptopTouchScreen]: '触控屏',
  [InspectionAbilityCode.LaptopTouchPanel]: '触控板',
  [InspectionAbilityCode.LaptopLoudSpeaker]: '扬声器与麦克风',
  [InspectionAbilityCode.LaptopMic]: '扬声器与麦克风',
  [InspectionAbilityCode.LaptopCamera]: '摄像头',
  [InspectionAbilityCode.LaptopFingerprint]: '指纹',
  [InspectionAbilityCode.LaptopUsbInterface]: 'USB',
  [InspectionAbilityCode.LaptopTouchBar]: 'Touch Bar',
};
