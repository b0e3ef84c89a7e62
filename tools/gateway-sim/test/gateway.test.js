import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { IDENTITY, startSim } from './helpers.js';

const MATCH = '/opt-app-service/inspection-model-mapping/match-by-rules';

describe('gateway endpoints', () => {
  let sim;
  before(async () => {
    sim = await startSim();
  });
  after(() => sim.close());
  beforeEach(() => sim.post('/__sim/reset'));

  it('refuses requests without the identity headers and names what is missing', async () => {
    const rest = IDENTITY;
    const cases = [
      [{}, 'app-id, App-Version, Platform, user-agent'],
      [{ ...rest, 'app-id': 'other' }, 'app-id'],
      [{ ...rest, Platform: 'Linux' }, 'Platform'],
      [{ ...rest, 'user-agent': 'curl/8' }, 'user-agent'],
    ];
    for (const [headers, missing] of cases) {
      const { json } = await sim.call('/opt-app-service/app/trace/get-trace-id', { headers });
      assert.equal(json.code, 401);
      assert.match(json.resultMessage, new RegExp(`: ${missing}$`));
    }
    const { json } = await sim.call('/opt-app-service/app/trace/get-trace-id');
    assert.equal(json.code, 200);
    assert.match(json.data.traceId, /^[0-9a-f]{32}$/);
    const ids = (await sim.call('/__sim/trace-ids')).json;
    assert.deepEqual(ids, [json.data.traceId]);
  });

  it('answers version information', async () => {
    const info = (await sim.call('/opt-app-service/inspection-version-info')).json;
    assert.equal(info.code, 200);
    assert.match(info.data.printScreenAppCodes, /LaptopKeyboard/);
    const mac = (await sim.call('/garage-versional/apps/daravadirer_ede')).json;
    assert.equal(mac.data.version, '2.1.4');
    assert.equal(mac.data.appId, 'daravadirer_ede');
    const unknown = (await sim.call('/garage-versional/apps/nope')).json;
    assert.equal(unknown.code, 404);
    assert.equal(unknown.data, undefined);
  });

  it('matches products by the catalogue rules', async () => {
    const machine = (model, cpu) => ({
      DeviceInfo_Brand: 'MacBook',
      DeviceInfo_Model: model,
      'LaptopDeviceinfo_CPU.Name': cpu,
      'LaptopDeviceinfo_CPU.Speed': '2.3GHz',
      'LaptopDeviceinfo_CPU.LogicCores': '16',
    });
    const one = (await sim.post(MATCH, machine('MacBookPro16,1', 'Intel(R) Core(TM) i9-9880H CPU @ 2.30GHz'))).json;
    assert.deepEqual(one, {
      code: 200,
      resultMessage: '',
      data: { categoryId: 5, productId: 51601, productName: 'MacBook Pro 16英寸 2019 (i9)' },
    });
    const air = (await sim.post(MATCH, machine(' MacBookAir10,1 ', 'Apple M1（8核+8核）'))).json;
    assert.equal(air.data.productId, 51302);

    const several = (await sim.post(MATCH, machine('MacBookPro9,2', 'Intel(R) Core(TM) i5-3210M'))).json;
    assert.equal(several.code, 200);
    assert.deepEqual(
      several.data.chooseProductList.map((product) => product.productId),
      [51201, 51202],
    );
    assert.equal(several.data.productId, 0);

    for (const body of [machine('MacBookPro99,1', 'x'), { DeviceInfo_Model: 'MacBookPro16,1' }]) {
      const none = (await sim.post(MATCH, body)).json;
      assert.equal(none.code, 60001);
      assert.equal(none.resultMessage, '未匹配到对应型号');
      assert.match(none.data.errorMessage, /未匹配到对应型号/);
    }
  });

  it('lists a product item codes', async () => {
    const items = (await sim.post('/opt-app-service/app-property-name', { categoryId: 5, productId: 51301 })).json;
    assert.equal(items.code, 200);
    assert.deepEqual(items.data[0], { code: 'LaptopWifi', id: 9001, name: 'WIFI' });
    assert.ok(!items.data.some((item) => item.code === 'LaptopTouchBar'));
    for (const [body, code] of [
      [{ categoryId: 5, productId: 1 }, 404],
      [{ categoryId: '5', productId: 51301 }, 400],
    ]) {
      assert.equal((await sim.post('/opt-app-service/app-property-name', body)).json.code, code);
    }
  });

  it('classifies graphics cards', async () => {
    const cases = [
      ['nvidia', 'NVIDIA GeForce RTX 3060 Laptop GPU', 200, true],
      ['amd', 'AMD Radeon Pro 5500M', 200, true],
      ['amd', 'AMD Radeon(TM) Graphics', 200, false],
      ['intel', 'Intel(R) UHD Graphics 630', 200, false],
      ['qualcomm', 'Something Unknown', 404, undefined],
    ];
    for (const [brandCode, name, code, discrete] of cases) {
      const reply = (await sim.post('/opt-app-service/graphics-card/match', { brandCode, name })).json;
      assert.equal(reply.code, code, name);
      assert.equal(reply.data?.isDiscreteGraphics, discrete, name);
    }
  });

  it('creates reports with new numbers and keeps them; refuses a payload of the wrong shape', async () => {
    const payload = {
      categoryId: 5,
      employeeNo: '1000001',
      sn: 'C02ZK0XXMD6T',
      productId: 51601,
      codes: [
        { type: 2, appPricePropertyCode: 'LaptopKeyboard', appPricePropertyValue: '1', inspectionDt: 1765000000000 },
        { type: 1, appPricePropertyCode: 'LaptopDeviceinfo_Memory.Size2', appPricePropertyValue: '8GB', inspectionDt: 1765000000000 },
      ],
      appTestReport: { sn: 'C02ZK0XXMD6T' },
    };
    const headers = { ...IDENTITY, 'inspection-trace-id': 'abc' };
    const first = (await sim.post('/opt-app-service/create-report', payload, headers)).json;
    const second = (await sim.post('/opt-app-service/create-report', payload, headers)).json;
    assert.equal(first.code, 200);
    assert.match(first.data.reportNo, /^LR\d{8}000001$/);
    assert.match(second.data.reportNo, /000002$/);
    const kept = (await sim.call('/__sim/reports')).json;
    assert.deepEqual(kept.map((report) => report.traceId), ['abc', 'abc']);
    assert.deepEqual(kept[0].payload, payload);

    const wrong = [
      [{ ...payload, sn: '' }, 'sn'],
      [{ ...payload, productId: 0 }, 'productId'],
      [{ ...payload, employeeNo: 1000001 }, 'employeeNo'],
      [{ ...payload, appTestReport: { macAddress: null } }, 'payload.appTestReport.macAddress is null'],
      [{ ...payload, codes: [{ ...payload.codes[0], appPricePropertyValue: 1 }] }, 'codes[0].appPricePropertyValue'],
      [{ ...payload, resources: [{ resourceUrl: 'x' }] }, 'resources[0].resourceType'],
      [{ ...payload, codes: [{ ...payload.codes[0], appPricePropertyCode: 'LaptopDeviceinfo_CPU.GPUCores' }] }, 'not a known property code'],
      [{ ...payload, codes: [{ ...payload.codes[0], type: 3 }] }, 'codes[0].type must be 1 or 2'],
    ];
    for (const [body, problem] of wrong) {
      const reply = (await sim.post('/opt-app-service/create-report', body)).json;
      assert.equal(reply.code, 400);
      assert.ok(reply.resultMessage.includes(problem), reply.resultMessage);
    }
    assert.equal((await sim.call('/__sim/reports')).json.length, 2);
  });

  it('keeps front-end log records', async () => {
    const reply = (await sim.post('/opt-app-service/frontend-log/save', { content: 'platform: Mac', type: 'fe-log-Mac' })).json;
    assert.equal(reply.code, 200);
    assert.deepEqual((await sim.call('/__sim/logs')).json, [{ type: 'fe-log-Mac', content: 'platform: Mac' }]);
    assert.equal((await sim.post('/opt-app-service/frontend-log/save', { content: 1 })).json.code, 400);
  });

  it('answers 400 for a body that is not JSON and 404 for unknown paths', async () => {
    const broken = await sim.post('/opt-app-service/frontend-log/save', '{oops');
    assert.equal(broken.status, 400);
    assert.equal(broken.json.code, 400);
    const unknown = await sim.call('/opt-app-service/nothing');
    assert.equal(unknown.status, 404);
  });
});
