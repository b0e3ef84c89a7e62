export const CAMERA_OLD_SYSTEM_SUFFIX = ' , 软件暂不支持摄像头检测，请人工检测摄像头并取证';
export const CAMERA_HINT_LINES = [
  '1、请确保摄像硬件已启用',
  '2、请确认此机型是否支持摄像功能,如不支持请置灰摄影检测项,不要点击异常',
] as const;
