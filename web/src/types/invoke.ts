/** The parsed reply of a back-end command or event. */
export interface InvokeParsedResponse<T = unknown> {
  data?: T;
  code: number;
  resultMessage: string;
  /** True exactly when `code` is 200. */
  isSucceed: boolean;
}
