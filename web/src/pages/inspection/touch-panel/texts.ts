import type { NoticePart } from '../noticeTexts';
import type { TrackpadStep } from './trackpadRules';

export const TRACKPAD_NOTICES: Readonly<Record<TrackpadStep, NoticePart[]>> = {
  1: [
    { text: '请在触控板上操作左键。按下' },
    { text: '左键', highlight: true },
    { text: '，或者' },
    { text: '单指点击', highlight: true },
  ],
  2: [
    { text: '请在触控板上操作右键。按下' },
    { text: '右键', highlight: true },
    { text: '，或者' },
    { text: '双指点击', highlight: true },
  ],
  3: [{ text: '请将鼠标移动至' }, { text: '下方区域', highlight: true }, { text: '内进行检测' }],
};
