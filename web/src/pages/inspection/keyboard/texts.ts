import { OSType } from '../../../types/enums';
import { FN_NOTICE, type NoticePart } from '../noticeTexts';

/** The notice above the keyboard: a first line by OS type, then the common second line. */
export function keyboardNotice(osType: OSType | undefined): NoticePart[][] {
  const firstLine: NoticePart[] =
    osType === OSType.Windows
      ? [
          { text: '检测Fn键需要与功能键组合, Win键需要与Ctrl键组合', highlight: true },
          { text: '，例：Fn键+静音功能键。Fn+其他功能键也可以检测Fn键，比如屏幕亮度、播放、停止等功能键' },
        ]
      : FN_NOTICE;
  return [
    firstLine,
    [
      { text: '检测时，需要根据机型上所有的键位进行检测；每个按钮请' },
      { text: '按2次', highlight: true },
      { text: '，间隔不得超过' },
      { text: '2s', highlight: true },
    ],
  ];
}
