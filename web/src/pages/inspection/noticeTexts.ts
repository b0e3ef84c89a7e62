/** A part of a test page's notice; highlighted parts stand out in the notice's accent colour. */
export interface NoticePart {
  text: string;
  highlight?: boolean;
}

/** How to test the fn key on a Mac: the keyboard and the Touch Bar tests. */
export const FN_NOTICE: NoticePart[] = [
  { text: '检测fn键需要按住fn', highlight: true },
  { text: '，例如：fn+F1，注意：F11需要使用组合键fn+shift+F11，或者fn+Ctrl+F11' },
];
