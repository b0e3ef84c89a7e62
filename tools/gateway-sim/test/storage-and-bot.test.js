import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { WEBHOOK_TOKEN, startSim } from './helpers.js';

const PNG_1x2 = Buffer.from(
  '89504e470d0a1a0a0000000d49484452000000010000000208060000009877e3b50000000b49444154789c6360a0040000001800014a1b5f6b0000000049454e44ae426082',
  'hex',
);

function policyForm(policy, key, bytes, { fileLast = true, signature = policy.signature } = {}) {
  const form = new FormData();
  const file = () => form.append('file', new Blob([bytes]));
  if (!fileLast) file();
  form.append('key', key);
  form.append('dir', policy.dir);
  form.append('OSSAccessKeyId', policy.accessKeyId);
  form.append('policy', policy.policy);
  form.append('signature', signature);
  form.append('callback', policy.callback);
  form.append('success_action_status', '200');
  if (fileLast) file();
  return form;
}

describe('object storage and chat bot', () => {
  let sim;
  let policy;
  before(async () => {
    sim = await startSim();
  });
  after(() => sim.close());
  beforeEach(async () => {
    await sim.post('/__sim/reset');
    policy = (await sim.post('/opt-app-service/oss/post-policy/apply', { prefix: 'laptop-inspection' })).json.data;
  });

  it('issues policies only for the station prefix', async () => {
    assert.equal(policy.dir, 'opt-app/laptop-inspection');
    assert.equal(policy.host, `${sim.baseUrl}/oss`);
    for (const key of ['accessKeyId', 'callback', 'expireDt', 'policy', 'signature']) assert.equal(typeof policy[key], 'string');
    const other = (await sim.post('/opt-app-service/oss/post-policy/apply', { prefix: 'other' })).json;
    assert.equal(other.code, 400);
  });

  it('accepts a signed form, stores the object and serves it at the public URL with CORS', async () => {
    const key = `${policy.dir}/snapshot/1765000000000abc/snapshot-1.png`;
    const reply = await fetch(policy.host, { method: 'POST', body: policyForm(policy, key, PNG_1x2) });
    assert.equal(reply.status, 200);
    assert.equal(reply.headers.get('access-control-allow-origin'), '*');
    const { callbackBody } = await reply.json();
    assert.equal(callbackBody.fullUrl, `${sim.baseUrl}/oss/${key}`);
    assert.deepEqual([callbackBody.imageInfoWidth, callbackBody.imageInfoHeight, callbackBody.size], [1, 2, PNG_1x2.length]);

    const served = await fetch(callbackBody.fullUrl);
    assert.equal(served.headers.get('content-type'), 'image/png');
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), PNG_1x2);
    const preflight = await fetch(policy.host, { method: 'OPTIONS' });
    assert.equal(preflight.status, 204);
    assert.equal(preflight.headers.get('access-control-allow-origin'), '*');

    const [object] = (await sim.call('/__sim/objects')).json;
    assert.deepEqual(object.fieldOrder, ['key', 'dir', 'OSSAccessKeyId', 'policy', 'signature', 'callback', 'success_action_status', 'file']);
  });

  it('refuses forms that the policy does not allow', async () => {
    const good = `${policy.dir}/log/1/output.log`;
    const cases = [
      [policyForm(policy, good, Buffer.from('x'), { signature: 'forged' }), 403, 'SignatureDoesNotMatch'],
      [policyForm(policy, 'elsewhere/output.log', Buffer.from('x')), 403, 'AccessDenied'],
      [policyForm(policy, `${policy.dir}/../x`, Buffer.from('x')), 400, 'InvalidObjectName'],
      [policyForm(policy, good, Buffer.from('x'), { fileLast: false }), 400, 'InvalidArgument'],
    ];
    for (const [form, status, code] of cases) {
      const reply = await fetch(policy.host, { method: 'POST', body: form });
      assert.equal(reply.status, status, code);
      assert.equal((await reply.json()).Code, code);
    }
    assert.deepEqual((await sim.call('/__sim/objects')).json, []);
  });

  it('keeps chat-bot cards, answers code 0, and never logs the webhook token', async () => {
    const card = {
      config: { wide_screen_mode: true, enable_forward: true },
      elements: [{ tag: 'div', text: { tag: 'lark_md', content: '**App版本**: 2.1.4' } }],
      header: { title: { tag: 'plain_text', content: 'Kelvra质检日志' } },
    };
    const hook = `/feishu/open-apis/bot/v2/hook/${WEBHOOK_TOKEN}`;
    assert.deepEqual((await sim.post(hook, { msg_type: 'interactive', card })).json, { code: 0, msg: 'success', data: {} });
    assert.equal((await sim.post('/feishu/open-apis/bot/v2/hook/wrong', { msg_type: 'interactive', card })).json.code, 19001);
    assert.equal((await sim.post(hook, { msg_type: 'text' })).json.code, 19002);
    assert.deepEqual((await sim.call('/__sim/cards')).json, [card]);

    const recorded = (await sim.call('/__sim/requests')).json.map((request) => request.path);
    assert.ok(recorded.includes('/feishu/open-apis/bot/v2/hook/****'));
    assert.ok(sim.lines.some((line) => line.includes('/hook/****')));
    assert.ok(!sim.lines.some((line) => line.includes(WEBHOOK_TOKEN)));
    assert.ok(!JSON.stringify(recorded).includes(WEBHOOK_TOKEN));
  });
});

describe('fault injection', () => {
  let sim;
  const TRACE = '/opt-app-service/app/trace/get-trace-id';
  before(async () => {
    sim = await startSim();
  });
  after(() => sim.close());
  beforeEach(() => sim.post('/__sim/reset'));

  const inject = (fault) => sim.post('/__sim/faults', fault);

  it('fails the next N calls of an endpoint, then answers normally', async () => {
    await inject({ path: TRACE, kind: 'fail', count: 2, code: 503, resultMessage: '忙' });
    const codes = [];
    for (let i = 0; i < 3; i += 1) codes.push((await sim.call(TRACE)).json);
    assert.deepEqual(codes.slice(0, 2), [{ code: 503, resultMessage: '忙' }, { code: 503, resultMessage: '忙' }]);
    assert.equal(codes[2].code, 200);
  });

  it('answers unparsable, empty and failed-status bodies', async () => {
    const cases = [
      ['garbage', 200, '<html>gateway busy</html>'],
      ['empty', 200, ''],
      ['http-error', 502, '<html>502 Bad Gateway</html>'],
    ];
    for (const [kind, status, text] of cases) {
      await inject({ path: TRACE, kind });
      const reply = await sim.call(TRACE);
      assert.deepEqual([reply.status, reply.text], [status, text], kind);
    }
  });

  it('delays, drops connections, and matches path prefixes', async () => {
    await inject({ path: TRACE, kind: 'delay', delayMs: 300 });
    const started = Date.now();
    assert.equal((await sim.call(TRACE)).json.code, 200);
    assert.ok(Date.now() - started >= 290);

    await inject({ path: '/feishu/*', kind: 'drop' });
    await assert.rejects(sim.post(`/feishu/open-apis/bot/v2/hook/${WEBHOOK_TOKEN}`, {}));
  });

  it('refuses malformed faults', async () => {
    for (const fault of [{ path: 'x', kind: 'fail' }, { path: TRACE, kind: 'melt' }, { path: TRACE, kind: 'fail', count: 0 }]) {
      assert.equal((await inject(fault)).status, 400);
    }
  });
});
