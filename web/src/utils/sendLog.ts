import { frontendLog, postFeiShuCard } from '../apis/gateway';
import { AppFilePath, Env, type OSType } from '../types/enums';
import type { AppInfo } from '../types/global';
import type { FeedbackCardData, FeiShuCardData, LabelValue, UploadLogExtraData } from '../types/server';
import { upload } from './upload';

/** The global data that a log record and a card describe. */
export interface LogSender {
  env: Env;
  osType?: OSType;
  osVersion?: string;
  appInfo?: AppInfo;
}

export const CARD_TITLE = 'Kelvra质检日志';
export const SYSTEM_TITLE_PREFIX = '【APP自动上报】';

function pairsText(pairs: Array<[string, string | undefined]>, separator: string, format: (k: string, v: string) => string) {
  return pairs.map(([key, value]) => format(key, value ?? '')).join(separator);
}

export function logRecordContent(sender: LogSender, logUrl: string, logData: UploadLogExtraData = {}): string {
  const { sn, reportNo, ...further } = logData;
  const pairs: Array<[string, string | undefined]> = [
    ['platform', sender.osType],
    ['SN', sn],
    ['reportNo', reportNo],
    ['log', logUrl],
    ['appVersion', sender.appInfo?.appVersion],
    ['osVersion', sender.osVersion],
    ...Object.entries(further),
  ];
  return pairsText(pairs, ', ', (key, value) => `${key}: ${value}`);
}

export function cardText(sender: LogSender, logUrl: string, content: LabelValue[], now: Date): string {
  const lines: Array<[string, string | undefined]> = [
    ['App版本', sender.appInfo?.appVersion ?? ''],
    ['系统信息', `${sender.osType ?? ''} ${sender.osVersion ?? ''}`],
    ...content.map((entry): [string, string | undefined] => [entry.label, entry.value]),
    ['日志文件', `[点击下载](${logUrl})`],
    ['反馈时间', now.toLocaleString()],
  ];
  return pairsText(lines, '\n', (label, value) => `**${label}**: ${value}`);
}

export function cardTitle(env: Env, sendBySystem?: boolean): string {
  const prefix = sendBySystem ? SYSTEM_TITLE_PREFIX : '';
  const suffix = env === Env.PROD ? '' : ` - ${env}`;
  return `${prefix}${CARD_TITLE}${suffix}`;
}

export function feiShuCard(title: string, text: string): FeiShuCardData {
  return {
    config: { wide_screen_mode: true, enable_forward: true },
    elements: [{ tag: 'div', text: { tag: 'lark_md', content: text } }],
    header: { title: { tag: 'plain_text', content: title } },
  };
}

/** Uploads the station log, records it at the gateway and, with card data, posts a card to the chat bot. */
export async function sendLog(
  sender: LogSender,
  logData?: UploadLogExtraData,
  cardData?: FeedbackCardData,
): Promise<boolean> {
  const logUrl = upload(AppFilePath.LogFile);
  const logReply = await frontendLog({
    type: `fe-log-${sender.osType ?? ''}`,
    content: logRecordContent(sender, logUrl, logData),
  });
  const logSucceeded = logReply?.isSucceed ?? false;
  if (!cardData) return logSucceeded;
  const card = feiShuCard(
    cardTitle(sender.env, cardData.sendBySystem),
    cardText(sender, logUrl, cardData.content ?? [], new Date()),
  );
  const cardReply = await postFeiShuCard(card);
  return logSucceeded && cardReply?.code === 0;
}
