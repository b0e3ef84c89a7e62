import { beforeEach, describe, expect, it } from 'vitest';
import { Env } from '../../types/enums';
import type { HttpRequestOptions } from '../../platform';
import type { FakeBridge } from '../../platform/fake';
import { logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { buildFullUrl } from './buildFullUrl';
import { Http } from './Http';
import { maskSecrets } from './maskSecrets';

const GATEWAYS = { uat: 'http://uat.example:1', production: 'http://prod.example:2' };

describe('buildFullUrl', () => {
  it.each([
    ['/opt-app-service/create-report', 'http://base/opt-app-service/create-report'],
    ['https://open.example/hook/x', 'https://open.example/hook/x'],
    ['HTTP://UPPER.example/x', 'HTTP://UPPER.example/x'],
    ['//cdn.example/x', '//cdn.example/x'],
    ['git+ssh://h/x', 'git+ssh://h/x'],
    ['1http://h/x', 'http://base1http://h/x'],
    ['opt/x', 'http://baseopt/x'],
  ])('%s', (url, expected) => {
    expect(buildFullUrl(url, 'http://base')).toBe(expected);
  });
});

describe('maskSecrets', () => {
  it('masks the webhook token and leaves other URLs alone', () => {
    expect(maskSecrets('https://open.example/open-apis/bot/v2/hook/abc-123?x=1')).toBe(
      'https://open.example/open-apis/bot/v2/hook/****?x=1',
    );
    expect(maskSecrets('http://g/opt-app-service/create-report')).toBe('http://g/opt-app-service/create-report');
    expect(maskSecrets('{"a":"http://x/hook/one","b":"http://y/hook/two"}')).toBe('{"a":"http://x/hook/****","b":"http://y/hook/****"}');
  });

  it.each([
    ['an encoded letter', 'https://o.example/open-apis/bot/v2/%68ook/t0ken?x=1', 'https://o.example/open-apis/bot/v2/%68ook/****?x=1'],
    ['an encoded path', 'https://o.example/%2Fhook%2Ft%30ken', 'https://o.example/%2Fhook%2F****'],
    ['an encoded token', '"https://o.example/HOOK/%74%30ken"', '"https://o.example/HOOK/****"'],
  ])('masks the webhook token behind %s', (_, text, masked) => {
    expect(maskSecrets(text)).toBe(masked);
  });

  it('masks the upload credential of a post policy, also quoted inside a JSON text', () => {
    const policy = { accessKeyId: 'LTAI5tKEY', policy: 'eyJleHBpcmF0aW9uIjoi', signature: 'c2lnbmF0dXJl', dir: 'opt-app/x', host: 'https://b.example' };
    const line = maskSecrets(JSON.stringify({ response: { data: policy } }));
    expect(line).toBe(
      '{"response":{"data":{"accessKeyId":"****","policy":"****","signature":"****","dir":"opt-app/x","host":"https://b.example"}}}',
    );
    expect(maskSecrets(JSON.stringify(line))).not.toMatch(/LTAI5tKEY|eyJleHBpcmF0aW9uIjoi|c2lnbmF0dXJl/);
    expect(maskSecrets('https://b.example/o?OSSAccessKeyId=LTAI5tKEY&Signature=c2ln&x=1')).toBe(
      'https://b.example/o?OSSAccessKeyId=****&Signature=****&x=1',
    );
  });
});

describe('Http', () => {
  let fake: FakeBridge;
  let client: Http;
  let reply: { status: number; body: string };
  beforeEach(() => {
    fake = setupFakeBridge();
    client = new Http(GATEWAYS, 30);
    reply = { status: 200, body: '{"code":200,"resultMessage":"","data":1}' };
    fake.httpHandler = () => ({ ...reply, headers: {} });
  });
  const sent = (): HttpRequestOptions => fake.httpRequests[fake.httpRequests.length - 1];

  it('sends to the base of its mode with the headers, the timeout and a JSON body', async () => {
    expect(await client.get('/x', { a: '1' })).toEqual({ code: 200, resultMessage: '', data: 1, isSucceed: true });
    expect(sent()).toEqual({
      url: 'http://prod.example:2/x',
      method: 'GET',
      headers: { 'Content-type': 'application/json', 'cache-control': 'no-cache' },
      query: { a: '1' },
      body: '{}',
      timeoutSeconds: 30,
    });

    client.overrideConfig({ mode: Env.UAT, headers: { Platform: 'Mac', 'cache-control': 'max-age=0' } });
    client.addHeaders({ 'inspection-trace-id': 't1' });
    await client.post('/y', { n: 1 });
    expect(sent()).toMatchObject({
      url: 'http://uat.example:1/y',
      method: 'POST',
      headers: { 'cache-control': 'max-age=0', Platform: 'Mac', 'inspection-trace-id': 't1' },
      body: '{"n":1}',
    });
    expect(sent().query).toBeUndefined();

    await client.post('https://open.example/open-apis/bot/v2/hook/t0ken', {});
    expect(sent().url).toBe('https://open.example/open-apis/bot/v2/hook/t0ken');
    expect(logLines(fake).at(-1)).toContain('"url":"https://open.example/open-apis/bot/v2/hook/****"');

    fake.httpHandler = ({ url }) => Promise.reject(`URL not allowed: ${url}`);
    expect(await client.post('https://open.example/open-apis/bot/v2/hook/t0ken', {})).toBeUndefined();
    const line = logLines(fake).at(-1)!;
    expect(line).toBe(
      'error: http request error -> {"url":"https://open.example/open-apis/bot/v2/hook/****","method":"POST","requestData":{},"error":"URL not allowed: https://open.example/open-apis/bot/v2/hook/****"}',
    );
  });

  it('logs the reply of an upload policy without its credential', async () => {
    reply.body = JSON.stringify({ code: 200, data: { accessKeyId: 'LTAI5tKEY', policy: 'eyJwb2xpY3kifQ==', signature: 'c2ln', dir: 'd' } });
    await client.post('/opt-app-service/oss/post-policy/apply', { prefix: 'laptop-inspection' });
    expect(logLines(fake).at(-1)).toContain('"data":{"accessKeyId":"****","policy":"****","signature":"****","dir":"d"}');
  });

  it('logs each request with its parsed reply', async () => {
    await client.post('/y', { n: 1 });
    expect(logLines(fake)).toEqual([
      'info: http request success -> {"url":"http://prod.example:2/y","method":"POST","requestData":{"n":1},"response":{"code":200,"resultMessage":"","data":1}}',
    ]);
  });

  it.each([
    { name: 'another code', body: '{"code":500,"resultMessage":"坏了"}', options: {}, toasts: ['坏了'] },
    { name: 'another code, no message', body: '{"code":201}', options: {}, toasts: ['网络繁忙，请稍候重试！'] },
    { name: 'pass-through', body: '{"code":500,"resultMessage":"坏了"}', options: { passThroughAllCode: true }, toasts: [] },
    { name: 'white-listed code', body: '{"code":7}', options: { whiteListCodes: [7] }, toasts: [] },
    { name: 'code outside the white list', body: '{"code":8}', options: { whiteListCodes: [7] }, toasts: ['网络繁忙，请稍候重试！'] },
  ])('$name', async ({ body, options, toasts }) => {
    reply.body = body;
    const result = await client.post('/z', undefined, options);
    expect(result?.isSucceed).toBe(false);
    expect(toastTexts()).toEqual(toasts);
  });

  it('the HTTP status never decides success', async () => {
    reply = { status: 500, body: '{"code":200,"resultMessage":"","data":"ok"}' };
    expect((await client.get('/s'))?.isSucceed).toBe(true);
    reply = { status: 404, body: 'Not Found' };
    expect(await client.get('/s')).toEqual({ isSucceed: false });
    expect(logLines(fake)[1]).toContain('"response":"Not Found"');
  });
});
