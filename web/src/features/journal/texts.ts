/** The tip shown after the results of an unfinished inspection came back. */
export const restoredTip = (count: number) => `已恢复上次未完成的检测结果（${count}项）`;

export const JOURNAL_LOG_PREFIX = 'inspectionJournal';
