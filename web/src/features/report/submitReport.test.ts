import { describe, expect, it, vi } from 'vitest';
import type { ServerResponse } from '../../types/server';
import type { BuiltReportPayload, CreateReportParams } from '../inspection';
import { submitReport, type SubmissionServices } from './submitReport';
import { REPORT_LOGS, REPORT_TEXTS } from './texts';

// The members this flow reads; the model's own tests cover the rest of the payload.
const PAYLOAD = { categoryId: 5, employeeNo: '1234567', sn: 'C02XL0GHJGH5', codes: [], appTestReport: {} } as unknown as CreateReportParams;

function services(overrides: Partial<SubmissionServices> = {}) {
  const calls: string[] = [];
  const record =
    <T,>(name: string, value: T) =>
    (...args: unknown[]) => {
      calls.push(name);
      void args;
      return value;
    };
  const all = {
    saveSnapshot: vi.fn(record('saveSnapshot', Promise.resolve('snapshot/snapshot-1.png'))),
    upload: vi.fn(record('upload', 'https://oss.example/opt-app/laptop-inspection/snapshot/x/snapshot-1.png')),
    buildPayload: vi.fn(record<Promise<BuiltReportPayload | undefined>>('buildPayload', Promise.resolve({ params: { ...PAYLOAD }, incomplete: false }))),
    sendFeedback: vi.fn(record('sendFeedback', Promise.resolve(true))),
    createReport: vi.fn(
      record<Promise<ServerResponse<{ reportNo?: string }> | undefined>>(
        'createReport',
        Promise.resolve({ code: 200, isSucceed: true, resultMessage: '', data: { reportNo: 'LR1' } }),
      ),
    ),
    sendLog: vi.fn(record('sendLog', Promise.resolve(true))),
    logInfo: vi.fn(),
    ...overrides,
  };
  return { all, calls };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('submitReport', () => {
  it('snapshot, upload, payload with the image resource last, createReport, then the log upload', async () => {
    const { all, calls } = services();
    await expect(submitReport(all)).resolves.toBe('LR1');
    await flush();
    expect(calls).toEqual(['saveSnapshot', 'upload', 'buildPayload', 'createReport', 'sendLog']);
    const sent = vi.mocked(all.createReport).mock.calls[0][0] as Record<string, unknown>;
    expect(Object.keys(sent)).toEqual(['categoryId', 'employeeNo', 'sn', 'codes', 'appTestReport', 'resources']);
    expect(sent.resources).toEqual([
      { resourceUrl: 'https://oss.example/opt-app/laptop-inspection/snapshot/x/snapshot-1.png', resourceType: 1 },
    ]);
    expect(all.sendLog).toHaveBeenCalledWith({ sn: 'C02XL0GHJGH5', reportNo: 'LR1' });
    expect(vi.mocked(all.logInfo).mock.calls.map(([line]) => line)).toEqual([
      `${REPORT_LOGS.createData}${JSON.stringify(sent)}`,
      `${REPORT_LOGS.createReply}${JSON.stringify({ code: 200, isSucceed: true, resultMessage: '', data: { reportNo: 'LR1' } })}`,
    ]);
    expect(all.sendFeedback).not.toHaveBeenCalled();
  });

  it('a failed snapshot uploads nothing and leaves resources out', async () => {
    const { all } = services({ saveSnapshot: vi.fn(async () => '') });
    await expect(submitReport(all)).resolves.toBe('LR1');
    expect(all.upload).not.toHaveBeenCalled();
    expect(vi.mocked(all.createReport).mock.calls[0][0]).not.toHaveProperty('resources');
  });

  it('no payload (automatic checks unfinished) stops before createReport and the log upload', async () => {
    const { all } = services({ buildPayload: vi.fn(async () => undefined) });
    await expect(submitReport(all)).resolves.toBeUndefined();
    await flush();
    expect(all.createReport).not.toHaveBeenCalled();
    expect(all.sendLog).not.toHaveBeenCalled();
  });

  it('an incomplete payload sends the automatic feedback without waiting for it', async () => {
    const { all } = services({
      buildPayload: vi.fn(async () => ({ params: { ...PAYLOAD }, incomplete: true })),
      sendFeedback: vi.fn(() => new Promise<boolean>(() => undefined)),
    });
    await expect(submitReport(all)).resolves.toBe('LR1');
    expect(all.sendFeedback).toHaveBeenCalledWith(REPORT_TEXTS.incompleteFeedback, true);
  });

  it.each([
    ['a failure envelope', { code: 500, isSucceed: false, resultMessage: '服务异常' }],
    ['no reply', undefined],
    ['success without a number', { code: 200, isSucceed: true, resultMessage: '', data: {} }],
  ])('%s creates no report; the log upload still goes out with an empty number', async (_name, reply) => {
    const { all } = services({ createReport: vi.fn(async () => reply as ServerResponse<{ reportNo?: string }> | undefined) });
    await expect(submitReport(all)).resolves.toBeUndefined();
    await flush();
    expect(all.sendLog).toHaveBeenCalledWith({ sn: 'C02XL0GHJGH5', reportNo: '' });
  });

  it('log upload and feedback failures do not fail the submission', async () => {
    const { all } = services({
      buildPayload: vi.fn(async () => ({ params: { ...PAYLOAD }, incomplete: true })),
      sendFeedback: vi.fn(async () => {
        throw new Error('card');
      }),
      sendLog: vi.fn(async () => {
        throw new Error('log');
      }),
    });
    await expect(submitReport(all)).resolves.toBe('LR1');
    await flush();
  });
});
