import { act, render, waitFor } from '@testing-library/react';
import { useRef, useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deployment } from '../../config/deployment';
import { GlobalProvider } from '../../context/GlobalContext';
import type { FakeBridge } from '../../platform/fake';
import { logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import type { CreateReportParams, ItemState } from '../inspection';
import { saveSnapshot } from '../../utils/snapshot';
import { useReportSubmission, type ReportSubmission, type ReportSubmissionOptions } from './useReportSubmission';

vi.mock('../../utils/snapshot', () => ({ saveSnapshot: vi.fn(async () => 'snapshot/snapshot-1.png') }));

const GATEWAY = deployment.gateways.production;
/** The item part of a model with the keyboard tested, and the same after "重新检测". */
const TESTED: ItemState = {
  matchedProductList: [],
  inspectionCodes: ['LaptopKeyboard'],
  isInspectionCodesFromApi: false,
  supportMap: { LaptopKeyboard: true },
  autoResults: {},
  manualInspectionOpen: {},
  manualInspectionResults: { LaptopKeyboard: { result: '1', inspectionDt: 7 } },
} as ItemState;
const CLEARED: ItemState = { ...TESTED, manualInspectionResults: {} };
const PLACEHOLDERS = new Set(['To be filled by O.E.M.', '123456']);

interface Scenario {
  isCharging?: boolean;
  removed?: boolean;
  serialNumber: string;
  createReply: () => unknown;
}

/** The gateway: create-report answers per scenario, the log record succeeds, no upload policy. */
function gateway(fake: FakeBridge, scenario: Scenario) {
  fake.httpHandler = ({ url }) => {
    if (url.endsWith('/create-report')) return { status: 200, headers: {}, body: JSON.stringify(scenario.createReply()) };
    if (url.endsWith('/post-policy/apply')) return { status: 200, headers: {}, body: JSON.stringify({ code: 500 }) };
    return { status: 200, headers: {}, body: JSON.stringify({ code: 200, resultMessage: '' }) };
  };
}

const posted = (fake: FakeBridge, path: string) =>
  fake.httpRequests.filter((request) => request.url === `${GATEWAY}${path}`).map((request) => JSON.parse(request.body ?? 'null'));

function mount(scenario: Scenario) {
  const created = vi.fn();
  const chargingTip = vi.fn();
  const feedback = vi.fn(async () => true);
  const payloads: string[] = [];
  const builtFrom: Array<ItemState | undefined> = [];
  const view: { current?: ReportSubmission; setItems?: (items: ItemState) => void } = {};

  function Harness() {
    const [serialNumber, setSerial] = useState(scenario.serialNumber);
    const [items, setItems] = useState<ItemState>(TESTED);
    view.setItems = setItems;
    const imageRef = useRef<HTMLDivElement>(null);
    const options: ReportSubmissionOptions = {
      serialNumber,
      getBatteryCharging: async () => scenario.isCharging,
      getSDCardInfo: async () => scenario.removed,
      onChangeSN: setSerial,
      checkSNException: (sn) => !sn || PLACEHOLDERS.has(sn),
      freezeItems: () => items,
      buildPayload: async (frozen) => {
        payloads.push(serialNumber);
        builtFrom.push(frozen);
        return { params: { categoryId: 5, sn: serialNumber, codes: [] } as unknown as CreateReportParams, incomplete: false };
      },
      showChargingTip: chargingTip,
      sendFeedback: feedback,
      onReportCreated: created,
      reportImageRef: imageRef,
    };
    view.current = useReportSubmission(options);
    return <div ref={imageRef} data-serial={serialNumber} />;
  }

  render(
    <GlobalProvider>
      <Harness />
    </GlobalProvider>,
  );
  const flow = () => view.current!;
  return { flow, created, chargingTip, payloads, builtFrom, setItems: (items: ItemState) => act(() => view.setItems!(items)) };
}

const maskShown = () => document.querySelector('.kv-loading-mask') !== null;

/** Counts the loading masks shown from now on, however briefly. */
function watchMasks() {
  const seen = { count: 0, stop: () => observer.disconnect() };
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      record.addedNodes.forEach((node) => {
        if (node instanceof HTMLElement && node.classList.contains('kv-loading-mask')) seen.count += 1;
      });
    }
  });
  observer.observe(document.body, { childList: true });
  return seen;
}

describe('useReportSubmission', () => {
  let fake: FakeBridge;
  let number = 0;
  const success = () => ({ code: 200, resultMessage: '', data: { reportNo: `LR${(number += 1)}` } });

  beforeEach(() => {
    fake = setupFakeBridge().putFile('log/output.log', 'x');
  });

  it('on battery: the tip first, then a report under the mask with the image, the log upload and the dialog', async () => {
    const scenario = { isCharging: false, removed: true, serialNumber: 'C02XL0GHJGH5', createReply: success };
    gateway(fake, scenario);
    const { flow, created, chargingTip } = mount(scenario);

    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(chargingTip).toHaveBeenCalledTimes(1));
    expect(maskShown()).toBe(false);
    expect(posted(fake, '/opt-app-service/create-report')).toEqual([]);

    const masks = watchMasks();
    act(() => flow().onClickCreateReport());
    expect(maskShown()).toBe(true);
    await waitFor(() => expect(flow().state.reportNo).toBe(`LR${number}`));
    expect(maskShown()).toBe(false);
    expect(masks.count).toBe(1);
    masks.stop();
    expect(chargingTip).toHaveBeenCalledTimes(1);
    expect(created).toHaveBeenCalledTimes(1);
    const [payload] = posted(fake, '/opt-app-service/create-report');
    expect(payload.sn).toBe('C02XL0GHJGH5');
    expect(payload.resources).toEqual([{ resourceUrl: expect.stringMatching(/\/opt-app\/laptop-inspection\/snapshot\/\w+\/snapshot-1\.png$/), resourceType: 1 }]);
    await waitFor(() => expect(posted(fake, '/opt-app-service/frontend-log/save')).toHaveLength(1));
    expect(posted(fake, '/opt-app-service/frontend-log/save')[0].content).toContain(`SN: C02XL0GHJGH5, reportNo: LR${number}`);
    const flowLines = logLines(fake)
      .filter((line) => /onClickCreateReport|onSubmitReport/.test(line))
      .map((line) => line.replace(/(createReport (data|res): ).*/, '$1'));
    expect(flowLines).toEqual([
      'info: onClickCreateReport -> start',
      'info: onClickCreateReport -> showChargingTips end',
      'info: onClickCreateReport -> start',
      'info: onSubmitReport -> createReport data: ',
      'info: onSubmitReport -> createReport res: ',
    ]);

    act(() => flow().onCodeDialogClose());
    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(flow().state.reportNo).toBe(`LR${number}`));
    expect(posted(fake, '/opt-app-service/create-report')).toHaveLength(2);
  });

  it('the exception path replaces the serial, submits without the mask, and the payload carries the new serial', async () => {
    const scenario = { isCharging: true, removed: true, serialNumber: 'To be filled by O.E.M.', createReply: success };
    gateway(fake, scenario);
    const { flow, payloads } = mount(scenario);

    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(flow().state.exception).toEqual({ isSDCardExist: false, isSNException: true }));
    expect(maskShown()).toBe(false);

    act(() => flow().onExceptionConfirm('123456'));
    await waitFor(() => expect(flow().state.phase).toBe('exception'));
    expect(document.querySelector('[data-serial]')?.getAttribute('data-serial')).toBe('To be filled by O.E.M.');

    const masks = watchMasks();
    act(() => flow().onExceptionConfirm('C02XL0GHJGH5'));
    await waitFor(() => expect(flow().state.reportNo).toBeDefined());
    expect(masks.count).toBe(0);
    masks.stop();
    expect(payloads).toEqual(['C02XL0GHJGH5']);
    expect(posted(fake, '/opt-app-service/create-report')[0].sn).toBe('C02XL0GHJGH5');
  });

  it('on the exception path (no mask) the report keeps the rows of the confirmation, whatever changes them during the snapshot', async () => {
    const scenario = { isCharging: true, removed: true, serialNumber: 'To be filled by O.E.M.', createReply: success };
    gateway(fake, scenario);
    const { flow, builtFrom, setItems } = mount(scenario);
    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(flow().state.phase).toBe('exception'));
    let snapshotTaken: (path: string) => void = () => undefined;
    vi.mocked(saveSnapshot).mockImplementationOnce(() => new Promise((resolve) => (snapshotTaken = resolve)));

    act(() => flow().onExceptionConfirm('C02XL0GHJGH5'));
    await waitFor(() => expect(saveSnapshot).toHaveBeenCalled());
    expect(flow().frozenItems).toBe(TESTED);
    setItems(CLEARED); // "重新检测" pressed while the snapshot is taken
    await act(async () => snapshotTaken('snapshot/snapshot-2.png'));
    await waitFor(() => expect(flow().state.reportNo).toBeDefined());
    expect(builtFrom).toEqual([TESTED]);
    expect(flow().frozenItems).toBeUndefined();
  });

  it('a failed create-report shows the gateway toast, opens no dialog and leaves the button working', async () => {
    let fail = true;
    const scenario = {
      isCharging: true,
      removed: true,
      serialNumber: 'C02XL0GHJGH5',
      createReply: () => (fail ? { code: 500, resultMessage: '报告创建失败' } : success()),
    };
    gateway(fake, scenario);
    const { flow, created } = mount(scenario);

    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(toastTexts()).toContain('报告创建失败'));
    await waitFor(() => expect(flow().state.phase).toBe('idle'));
    expect(flow().state.reportNo).toBeUndefined();
    expect(maskShown()).toBe(false);
    expect(created).not.toHaveBeenCalled();
    await waitFor(() => expect(posted(fake, '/opt-app-service/frontend-log/save')[0]?.content).toContain('SN: C02XL0GHJGH5, reportNo: ,'));

    fail = false;
    act(() => flow().onClickCreateReport());
    await waitFor(() => expect(flow().state.reportNo).toBeDefined());
  });
});
