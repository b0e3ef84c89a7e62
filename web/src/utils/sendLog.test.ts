import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deployment } from '../config/deployment';
import type { FakeBridge } from '../platform/fake';
import { setupFakeBridge } from '../test/harness';
import { Env, OSType } from '../types/enums';
import { cardTitle, sendLog } from './sendLog';

const SENDER = { env: Env.PROD, osType: OSType.Mac, osVersion: '14.5', appInfo: { appName: 'Kelvra', appVersion: '2.1.4' } };

/** Answers the gateway and the chat bot; the object-storage side is not reached (no policy). */
function gatewayFake(): FakeBridge {
  const fake = setupFakeBridge().putFile('log/output.log', 'x');
  fake.httpHandler = ({ url }) => {
    const body = url === deployment.feishuWebhookUrl ? { code: 0, msg: 'success' } : url.endsWith('/post-policy/apply') ? { code: 500 } : { code: 200, resultMessage: '' };
    return { status: 200, headers: {}, body: JSON.stringify(body) };
  };
  return fake;
}

const posted = (fake: FakeBridge, url: string) =>
  fake.httpRequests.filter((request) => request.url === url).map((request) => JSON.parse(request.body ?? 'null'));

describe('sendLog', () => {
  let fake: FakeBridge;
  beforeEach(() => {
    fake = gatewayFake();
  });

  it('without card data posts only the log record', async () => {
    expect(await sendLog(SENDER, { sn: 'SN1' })).toBe(true);
    expect(posted(fake, deployment.feishuWebhookUrl)).toEqual([]);
    const [record] = posted(fake, `${deployment.gateways.production}/opt-app-service/frontend-log/save`);
    expect(record.type).toBe('fe-log-Mac');
    expect(record.content).toMatch(/^platform: Mac, SN: SN1, reportNo: , log: \S+, appVersion: 2\.1\.4, osVersion: 14\.5$/);
  });

  it('with empty card data posts a card holding the four fixed lines', async () => {
    vi.spyOn(Date.prototype, 'toLocaleString').mockReturnValue('2026/12/16 08:00:00');
    expect(await sendLog({ ...SENDER, osType: undefined, osVersion: undefined }, undefined, {})).toBe(true);
    const [{ msg_type, card }] = posted(fake, deployment.feishuWebhookUrl);
    expect(msg_type).toBe('interactive');
    expect(card.config).toEqual({ wide_screen_mode: true, enable_forward: true });
    expect(card.header).toEqual({ title: { tag: 'plain_text', content: 'Kelvra质检日志' } });
    expect(card.elements).toHaveLength(1);
    expect(card.elements[0].tag).toBe('div');
    expect(card.elements[0].text.tag).toBe('lark_md');
    const lines: string[] = card.elements[0].text.content.split('\n');
    expect(lines).toHaveLength(4);
    expect(lines[0]).toBe('**App版本**: 2.1.4');
    expect(lines[1]).toBe('**系统信息**:  ');
    expect(lines[2]).toMatch(/^\*\*日志文件\*\*: \[点击下载\]\(.+\/opt-app\/laptop-inspection\/log\/\w+\/output\.log\)$/);
    expect(lines[3]).toBe('**反馈时间**: 2026/12/16 08:00:00');
    const [record] = posted(fake, `${deployment.gateways.production}/opt-app-service/frontend-log/save`);
    expect(record.type).toBe('fe-log-');
  });

  it('a missing log reply counts as failure even when the card goes out', async () => {
    const answer = fake.httpHandler;
    fake.httpHandler = (request) =>
      request.url.endsWith('/frontend-log/save') ? Promise.reject(new Error('offline')) : answer(request);
    expect(await sendLog(SENDER, {}, { content: [{ label: 'a' }] })).toBe(false);
    expect(posted(fake, deployment.feishuWebhookUrl)[0].card.elements[0].text.content).toContain('**a**: \n');
  });
});

describe('cardTitle', () => {
  it.each([
    [Env.PROD, false, 'Kelvra质检日志'],
    [Env.PROD, true, '【APP自动上报】Kelvra质检日志'],
    [Env.UAT, undefined, 'Kelvra质检日志 - uat'],
  ])('%s, by system %s', (env, bySystem, title) => {
    expect(cardTitle(env, bySystem)).toBe(title);
  });
});
