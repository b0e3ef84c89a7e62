import { isPlainObject } from '../http-utils.js';

export const FEISHU_HOOK_PATH = '/feishu/open-apis/bot/v2/hook/';

function cardProblem(body) {
  if (!isPlainObject(body) || body.msg_type !== 'interactive') return 'msg_type must be interactive';
  const card = body.card;
  if (!isPlainObject(card) || !Array.isArray(card.elements)) return 'card.elements must be a list';
  if (typeof card.header?.title?.content !== 'string') return 'card.header.title.content must be text';
  return undefined;
}

/** The chat bot's webhook: keeps the cards and answers code 0, as the real bot does. */
export function feishuWebhook({ state, webhookToken }) {
  return ({ pathname, body }) => {
    const token = decodeURIComponent(pathname.slice(FEISHU_HOOK_PATH.length));
    if (token !== webhookToken) {
      return { code: 19001, msg: 'param invalid: incoming webhook access token invalid', data: {} };
    }
    const problem = cardProblem(body);
    if (problem) return { code: 19002, msg: `params error: ${problem}`, data: {} };
    state.cards.push(body.card);
    return { code: 0, msg: 'success', data: {} };
  };
}
