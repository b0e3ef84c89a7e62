import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  createReport,
  getInspectionVersionInfo,
  getMappingModel,
  getTraceId,
  getVersionalApp,
  postFeiShuCard,
} from '../../apis/gateway';
import { deployment } from '../../config/deployment';
import { Env, OSType } from '../../types/enums';
import { startGatewaySim, type RunningSim } from '../../test/gatewaySim';
import { logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { nodeHttpTransport } from '../../test/nodeHttp';
import type { FakeBridge } from '../../platform/fake';
import { startUpload } from '../upload';
import { sendLog, feiShuCard } from '../sendLog';
import { configureHttp } from './configureHttp';
import { http } from './index';
import { DEFAULT_HEADERS, Http } from './Http';

const TRACE = '/opt-app-service/app/trace/get-trace-id';
const GLOBAL = {
  env: Env.PROD,
  osType: OSType.Mac,
  osVersion: '14.5',
  appInfo: { appName: 'Kelvra', appVersion: '2.1.4' },
};

let sim: RunningSim;
let fake: FakeBridge;

beforeAll(async () => {
  sim = await startGatewaySim();
});
afterAll(() => sim.stop());

beforeEach(async () => {
  await sim.api('/reset', {});
  fake = setupFakeBridge();
  fake.httpHandler = nodeHttpTransport({
    allowedPatterns: deployment.allowedUrlPatterns,
    fromOrigin: new URL(deployment.gateways.production).origin,
    toOrigin: sim.baseUrl,
  });
  http.headers = { ...DEFAULT_HEADERS };
  configureHttp(GLOBAL);
});

describe('gateway client against the stand-in', () => {
  it('sends the identity headers and reads the envelope', async () => {
    const trace = await getTraceId();
    expect(trace).toMatchObject({ code: 200, isSucceed: true });
    expect(trace?.data?.traceId).toMatch(/^[0-9a-f]{32}$/);
    http.addHeaders({ 'inspection-trace-id': trace!.data!.traceId });

    expect((await getInspectionVersionInfo())?.data?.printScreenAppCodes).toContain('LaptopKeyboard');
    expect((await getVersionalApp(OSType.Mac))?.data?.version).toBe('2.1.4');
    const [request] = await sim.api<Array<{ headers: Record<string, string>; body: unknown }>>(
      '/requests?path=/opt-app-service/inspection-version-info',
    );
    expect(request.headers).toMatchObject({
      'app-id': 'hxd079794',
      'app-version': '2.1.4',
      platform: 'Mac',
      'user-agent': 'Dazove_Dizazodava_Mac/2.1.4/(Mac 14.5)',
      'inspection-trace-id': trace!.data!.traceId,
      'cache-control': 'no-cache',
    });
    expect(request.body).toEqual({});
    expect(toastTexts()).toEqual([]);
  });

  it('a gateway failure code shows its message; missing identity is a failure code too', async () => {
    await sim.api('/faults', { path: TRACE, kind: 'fail', code: 503, resultMessage: '服务维护中' });
    expect(await getTraceId()).toEqual({ code: 503, resultMessage: '服务维护中', isSucceed: false });
    expect(toastTexts()).toEqual(['服务维护中']);

    http.headers = { ...DEFAULT_HEADERS };
    const refused = await getTraceId();
    expect(refused).toMatchObject({ code: 401, isSucceed: false });
    expect(toastTexts()[1]).toMatch(/^身份信息缺失或有误/);
  });

  it.each([
    { kind: 'fail', resultMessage: '', expected: { code: 500, resultMessage: '', isSucceed: false }, shown: '网络繁忙，请稍候重试！' },
    { kind: 'empty', expected: { isSucceed: false }, shown: '网络繁忙，请稍候重试！' },
    { kind: 'http-error', expected: { isSucceed: false }, shown: '网络繁忙，请稍候重试！' },
    { kind: 'garbage', expected: undefined, shown: '网络异常，请稍后再试' },
    { kind: 'drop', expected: undefined, shown: '网络异常，请稍后再试' },
  ])('fault $kind gives the toast "$shown"', async ({ kind, resultMessage, expected, shown }) => {
    await sim.api('/faults', { path: TRACE, kind, resultMessage });
    expect(await getTraceId()).toEqual(expected);
    expect(toastTexts()).toEqual([shown]);
    const errors = logLines(fake).filter((line) => line.startsWith('error: http request error -> '));
    expect(errors).toHaveLength(expected ? 0 : 1);
  });

  it('a reply slower than the time-out is a network error', async () => {
    const impatient = new Http(deployment.gateways, 0.2);
    impatient.overrideConfig({ headers: http.headers });
    await sim.api('/faults', { path: TRACE, kind: 'delay', delayMs: 1000 });
    expect(await impatient.get(TRACE)).toBeUndefined();
    expect(toastTexts()).toEqual(['网络异常，请稍后再试']);
    expect(logLines(fake).at(-1)).toMatch(/^error: http request error -> .*"error":\{"name":"Error","message":"timed out"\}/);
  });

  it('the station client bounds every gateway and chat-bot request by the deployment time-out', async () => {
    expect(deployment.httpTimeoutSeconds).toBe(30);
    const transport = fake.httpHandler;
    const bounds: Array<number | undefined> = [];
    // Time runs a hundred times faster here: the 30 s bound passes in 0.3 s, and the
    // stand-in's 1.5 s delay stands for a gateway silent for 150 s.
    fake.httpHandler = (request) => {
      bounds.push(request.timeoutSeconds);
      return transport({ ...request, timeoutSeconds: (request.timeoutSeconds ?? 0) / 100 });
    };
    await sim.api('/faults', { path: TRACE, kind: 'delay', delayMs: 1500 });
    await sim.api('/faults', { path: '/feishu/*', kind: 'delay', delayMs: 1500 });
    expect(await getTraceId()).toBeUndefined();
    expect(await postFeiShuCard(feiShuCard('t', 'x'))).toBeUndefined();
    expect(bounds).toEqual([30, 30]);
    expect(toastTexts()).toEqual(['网络异常，请稍后再试', '网络异常，请稍后再试']);
  });

  it('a URL outside the allowed hosts is refused before any connection', async () => {
    expect(await http.get('http://198.51.100.7:18080/opt-app-service/app/trace/get-trace-id')).toBeUndefined();
    expect(toastTexts()).toEqual(['网络异常，请稍后再试']);
    const line = logLines(fake).find((entry) => entry.startsWith('error: http request error -> '));
    expect(JSON.parse(line!.slice('error: http request error -> '.length))).toEqual({
      url: 'http://198.51.100.7:18080/opt-app-service/app/trace/get-trace-id',
      method: 'GET',
      requestData: {},
      error: { name: 'Error', message: 'URL not allowed: http://198.51.100.7:18080/opt-app-service/app/trace/get-trace-id' },
    });
  });

  it('product matching shows no toast for a failure code', async () => {
    const reply = await getMappingModel({ DeviceInfo_Brand: 'MacBook', DeviceInfo_Model: 'Unknown1,1' });
    expect(reply).toMatchObject({ code: 60001, isSucceed: false, data: { errorMessage: expect.any(String) } });
    const several = await getMappingModel({ DeviceInfo_Brand: 'MacBook', DeviceInfo_Model: 'MacBookPro9,2' });
    expect(several?.data?.chooseProductList).toHaveLength(2);
    expect(toastTexts()).toEqual([]);
  });

  it('creates a report', async () => {
    const reply = await createReport({
      categoryId: 5,
      employeeNo: deployment.employeeNumbers.production,
      sn: 'C02ZK0XXMD6T',
      codes: [],
      appTestReport: {},
    });
    expect(reply?.isSucceed).toBe(true);
    expect(reply?.data?.reportNo).toMatch(/^LR\d{14}$/);
  });

  it('the chat bot answers code 0 without a toast; the webhook token never reaches the log', async () => {
    const reply = await postFeiShuCard(feiShuCard('t', 'x'));
    expect(reply).toMatchObject({ code: 0, isSucceed: false });
    expect(toastTexts()).toEqual([]);
    const token = deployment.feishuWebhookUrl.split('/').pop()!;
    const lines = logLines(fake);
    expect(lines.some((line) => line.includes('/hook/****'))).toBe(true);
    expect(lines.some((line) => line.includes(token))).toBe(false);
  });
});

interface SimObject {
  key: string;
  size: number;
  fieldOrder: string[];
  filePart: { filename?: string; contentType?: string };
}

describe('upload and sendLog against the stand-in', () => {
  it('uploads a file under a unique folder and returns its public URL at once', async () => {
    fake.putFile('log/output.log', 'line one\n');
    const { url, done } = startUpload('log/output.log');
    expect(url).toMatch(
      new RegExp(`^${deployment.ossBucketUrl}/opt-app/laptop-inspection/log/\\d{13}[0-9a-z]+/output\\.log$`),
    );
    await done;
    const [object] = await sim.api<SimObject[]>('/objects');
    expect(url.endsWith(object.key)).toBe(true);
    expect(object.size).toBe(9);
    expect(object.fieldOrder).toEqual([
      'key', 'dir', 'OSSAccessKeyId', 'policy', 'signature', 'callback', 'success_action_status', 'file',
    ]);
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    { name: 'a failed policy request', fault: { path: '/opt-app-service/oss/post-policy/apply', kind: 'fail' }, logged: false },
    { name: 'an unreachable policy endpoint', fault: { path: '/opt-app-service/oss/post-policy/apply', kind: 'drop' }, logged: false },
    { name: 'a failed post', fault: { path: '/oss', kind: 'http-error' }, logged: true },
  ])('$name stops the upload silently', async ({ fault, logged }) => {
    fake.putFile('snapshot/snapshot-1.png', 'png');
    await sim.api('/faults', fault);
    const { url, done } = startUpload('snapshot/snapshot-1.png');
    await done;
    expect(url).toContain('/opt-app/laptop-inspection/snapshot/');
    expect(await sim.api('/objects')).toEqual([]);
    expect(toastTexts()).toEqual([]);
    expect(logLines(fake).some((line) => line.startsWith('error: upload error -> '))).toBe(logged);
  });

  it('sendLog posts the log record and the card, and succeeds only when both do', async () => {
    fake.putFile('log/output.log', 'x');
    const sender = { ...GLOBAL, env: Env.UAT };
    const ok = await sendLog(sender, { sn: 'SN1', reportNo: 'R1', extra: 'e' }, {
      sendBySystem: true,
      content: [{ label: '反馈描述', value: '按键失灵' }],
    });
    expect(ok).toBe(true);
    const [log] = await sim.api<Array<{ type: string; content: string }>>('/logs');
    expect(log.type).toBe('fe-log-Mac');
    expect(log.content).toMatch(
      /^platform: Mac, SN: SN1, reportNo: R1, log: http:\/\/\S+\/output\.log, appVersion: 2\.1\.4, osVersion: 14\.5, extra: e$/,
    );
    const [card] = await sim.api<Array<{ header: { title: { content: string } }; elements: Array<{ text: { content: string } }> }>>('/cards');
    expect(card.header.title.content).toBe('【APP自动上报】Kelvra质检日志 - uat');
    const lines = card.elements[0].text.content.split('\n');
    expect(lines.slice(0, 3)).toEqual(['**App版本**: 2.1.4', '**系统信息**: Mac 14.5', '**反馈描述**: 按键失灵']);
    expect(lines[3]).toMatch(/^\*\*日志文件\*\*: \[点击下载\]\(http:\/\/\S+\/output\.log\)$/);
    expect(lines[4]).toMatch(/^\*\*反馈时间\*\*: \S/);

    await sim.api('/faults', { path: '/feishu/*', kind: 'drop' });
    expect(await sendLog(sender, {}, {})).toBe(false);
    await sim.api('/faults', { path: '/opt-app-service/frontend-log/save', kind: 'fail' });
    expect(await sendLog(sender, {}, {})).toBe(false);
    expect(await sendLog(sender)).toBe(true);
    // Every call uploaded the log in the background.
    await vi.waitFor(async () => expect(await sim.api<SimObject[]>('/objects')).toHaveLength(4), { timeout: 15_000 });
  });
});
