/** Texts of the inspection window protocol shown to the inspector. */
export const WINDOW_OPEN_FAILED_TEXT = '窗口打开失败，请重试！';
export const NO_WINDOW_DATA_TEXT = '数据异常，请关闭当前检测窗口，重新打开';
export const PASS_TEXT = '正常';
export const FAIL_TEXT = '异常';
export const CLOSE_TEXT = '关闭';
export const FOCUS_HINT_TEXT = '请先点击屏幕';
/** Shown by a test window that never received its instructions. */
export const START_DATA_MISSING_TEXT = '未收到检测数据，请关闭窗口后重新开始检测';
