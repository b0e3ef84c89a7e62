import { InspectionItemResult } from '../../types/enums';
import type { InspectionAbilityItem } from '../inspection/types';
import { REPORT_TEXTS } from './texts';

export interface ItemOutcome {
  text: string;
  colour: 'success' | 'error' | 'muted';
}

/** What the report image shows beside an item: 正常 / 异常 for open rows, 未检测 for closed ones. */
export function itemOutcome(item: Pick<InspectionAbilityItem, 'isOpen' | 'result'>): ItemOutcome | undefined {
  if (!item.isOpen) return { text: REPORT_TEXTS.image.untested, colour: 'muted' };
  if (item.result === InspectionItemResult.Pass) return { text: REPORT_TEXTS.image.passed, colour: 'success' };
  if (item.result === InspectionItemResult.UnPass) return { text: REPORT_TEXTS.image.failed, colour: 'error' };
  return undefined;
}

const pad = (value: number) => String(value).padStart(2, '0');

/** The local date and time of the report image's header, e.g. "2026-12-16 15:04:05". */
export function headerDateTime(now: Date): string {
  const date = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  return `${date} ${pad(now.getHours())}:${pad(now.getMinutes())}:${pad(now.getSeconds())}`;
}

const NBSP4 = '\u00a0'.repeat(4);

/** The grey part of the header: "(日期：<date time>    App版本: <version>)". */
export function headerDetails(now: Date, appVersion: string | undefined): string {
  return `${REPORT_TEXTS.image.date}${headerDateTime(now)}${NBSP4}${REPORT_TEXTS.image.appVersion}${appVersion ?? ''})`;
}
