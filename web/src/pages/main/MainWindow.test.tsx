import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useEffect, useState, type ReactNode } from 'react';
import { GlobalProvider, useGlobalContext } from '../../context/GlobalContext';
import type { FakeBridge } from '../../platform/fake';
import type { HttpRequestOptions } from '../../platform';
import type { LaptopInspectionInfo, LaptopInspectionModel } from '../../features/inspection/types';
import { InspectionAbilityCode as Code, InspectionItemResult as Result } from '../../types/enums';
import { deployment } from '../../config/deployment';
import { envelope, logLines, setupFakeBridge, toastTexts } from '../../test/harness';
import { STARTUP_MARKS } from '../../utils/startupMarks';
import { MainWindow, type MainWindowProps } from './MainWindow';


const onInspection = vi.fn(async () => undefined);
vi.mock('../../features/protocol/useInspectionOpener', () => ({ useInspectionOpener: () => onInspection }));

type Route = (request: HttpRequestOptions) => { code: number; data?: unknown; resultMessage?: string } | undefined;

/** The gateway answers by path; `routes` override the defaults. */
function gateway(fake: FakeBridge, routes: Record<string, Route> = {}) {
  const defaults: Record<string, Route> = {
    '/opt-app-service/app/trace/get-trace-id': () => ({ code: 200, data: { traceId: 'trace-42' } }),
    '/opt-app-service/inspection-version-info': () => ({ code: 200, data: { printScreenAppCodes: 'LaptopKeyboard' } }),
    '/garage-versional/apps/daravadirer_ede': () => ({ code: 200, data: { version: '2.1.4' } }),
  };
  fake.httpHandler = (request) => {
    const path = new URL(request.url).pathname;
    const reply = (routes[path] ?? defaults[path])?.(request);
    if (!reply) return Promise.reject(new Error(`no route ${path}`));
    return { status: 200, headers: {}, body: JSON.stringify({ resultMessage: '', ...reply }) };
  };
  return (path: string) => fake.httpRequests.filter((r) => new URL(r.url).pathname === path);
}

function baseModel(info: Partial<LaptopInspectionInfo> = {}, extra: Partial<LaptopInspectionModel> = {}): LaptopInspectionModel {
  return {
    info: { matchedProductList: [], isInspectionCodesFromApi: false, manualInspectionOpen: {}, manualInspectionResults: {}, graphicsCardMatchCompleted: false, ...info },
    inspectionCount: { needManualTotal: 0, manualInspected: 0, needAutoTotal: 0, autoInspected: 0 },
    setSelectedProduct: vi.fn(),
    onChangeSN: vi.fn(),
    getMappingProduct: vi.fn(async () => undefined),
    matchGraphicsCards: vi.fn(async () => undefined),
    getSDCardInfo: vi.fn(async () => true),
    getBatteryCharging: vi.fn(async () => true),
    onChangeAbilityItemOpen: vi.fn(),
    setManualInspectionResults: vi.fn(),
    transformCreateReportParams: vi.fn(async () => undefined),
    ...extra,
  };
}

function Ready({ children }: { children: ReactNode }) {
  const { initGlobalData } = useGlobalContext();
  const [ready, setReady] = useState(false);
  useEffect(() => {
    void initGlobalData().then(() => setReady(true));
  }, [initGlobalData]);
  return ready ? <>{children}</> : null;
}

function renderMain(overrides: Partial<MainWindowProps> = {}) {
  const props: MainWindowProps = {
    model: baseModel(),
    checkSNException: (sn) => !sn,
    checkVersionLatest: (current, target) => current >= target,
    ...overrides,
  };
  const view = render(
    <GlobalProvider>
      <Ready>
        <MainWindow {...props} />
      </Ready>
    </GlobalProvider>,
  );
  const rerender = (next: Partial<MainWindowProps>) =>
    view.rerender(
      <GlobalProvider>
        <Ready>
          <MainWindow {...props} {...next} />
        </Ready>
      </GlobalProvider>,
    );
  return { ...view, props, rerender };
}

const DEVICE = { brand: 'MacBook', model: 'MacBookPro16,1', serialNumber: 'C02ABC', inspectionDt: 1 };
const CPU = { name: 'Intel Core i9', inspectionDt: 1 };

afterEach(() => {
  vi.useRealTimers();
  Object.defineProperty(navigator, 'onLine', { configurable: true, value: true });
});

describe('start-up', () => {
  it('nothing waits on the trace id before it is set; then version info, matching and graphics start at once, once each', async () => {
    performance.clearMarks();
    const fake = setupFakeBridge();
    let logsAtTraceRequest: unknown[] = [];
    let traceAnswers = 0;
    const requests = gateway(fake, {
      '/opt-app-service/app/trace/get-trace-id': () => {
        logsAtTraceRequest = fake.calls('set_log').map((a) => a?.context);
        traceAnswers += 1;
        return traceAnswers === 1 ? { code: 500, resultMessage: '忙' } : { code: 200, data: { traceId: 'trace-42' } };
      },
    });
    const model = baseModel();
    const { rerender } = renderMain({ model });

    await waitFor(() => expect(requests('/opt-app-service/app/trace/get-trace-id')).toHaveLength(1));
    // Online at start: the log line, then the trace-id step beside the version check (in the
    // same commit, so the step's request is the first to go out).
    expect(logsAtTraceRequest).toContain('main window -> isOnline true');
    expect(fake.httpRequests.slice(0, 2).map((r) => new URL(r.url).pathname)).toEqual([
      '/opt-app-service/app/trace/get-trace-id',
      '/garage-versional/apps/daravadirer_ede',
    ]);
    expect(requests('/opt-app-service/inspection-version-info')).toHaveLength(0);
    expect(model.getMappingProduct).not.toHaveBeenCalled();
    expect(model.matchGraphicsCards).not.toHaveBeenCalled();
    expect(performance.getEntriesByName(STARTUP_MARKS.traceIdSet)).toHaveLength(0);

    // The step ends after its retry; the facts need not be in yet (the model waits for them).
    await waitFor(() => expect(requests('/opt-app-service/inspection-version-info')).toHaveLength(1));
    expect(requests('/opt-app-service/app/trace/get-trace-id')).toHaveLength(2);
    expect(requests('/opt-app-service/inspection-version-info')[0].headers?.['inspection-trace-id']).toBe('trace-42');
    expect(model.getMappingProduct).toHaveBeenCalledTimes(1);
    expect(model.matchGraphicsCards).toHaveBeenCalledTimes(1);
    expect(fake.calls('set_log').map((a) => a?.context)).toContain('httpInitialized -> traceId: trace-42');
    expect(performance.getEntriesByName(STARTUP_MARKS.traceIdSet)).toHaveLength(1);

    const withFacts = baseModel(
      { device: DEVICE, cpu: CPU, graphics: { list: [], inspectionDt: 2 } },
      { getMappingProduct: model.getMappingProduct, matchGraphicsCards: model.matchGraphicsCards },
    );
    rerender({ model: withFacts });
    rerender({ model: { ...withFacts, info: { ...withFacts.info, graphics: { list: [], inspectionDt: 3 } } } });
    expect(model.getMappingProduct).toHaveBeenCalledTimes(1);
    expect(model.matchGraphicsCards).toHaveBeenCalledTimes(1);
    expect(requests('/opt-app-service/inspection-version-info')).toHaveLength(1);
  });

  it('matching opens the product dialog or shows the matching error (its text as text)', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    const products = [
      { productId: 1, categoryId: 5, productName: 'MacBook Pro 16英寸 (i9)' },
      { productId: 0, categoryId: 5, productName: '无法确认此型号' },
    ];
    const several = baseModel({ device: DEVICE, cpu: CPU, matchedProductList: products }, {
      getMappingProduct: vi.fn(async ({ showProductDialog }) => showProductDialog(products)),
    });
    const first = renderMain({ model: several });
    await screen.findByText('请选择型号名称');
    expect(screen.getByRole('radio', { name: 'MacBook Pro 16英寸 (i9)' })).toBeTruthy();
    first.unmount();

    const none = baseModel({ device: DEVICE, cpu: CPU }, {
      getMappingProduct: vi.fn(async ({ showMatchingError }) => showMatchingError('<b>未匹配</b>')),
    });
    renderMain({ model: none });
    await screen.findByText('型号映射失败');
    expect(screen.getByText('<b>未匹配</b>')).toBeTruthy();
    expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('900');
    expect(screen.getByRole('button', { name: '知道了' })).toBeTruthy();
  });

  it('an older station offers the download page', async () => {
    const fake = setupFakeBridge();
    gateway(fake, { '/garage-versional/apps/daravadirer_ede': () => ({ code: 200, data: { version: '2.1.10' } }) });
    renderMain({ checkVersionLatest: () => false });
    await screen.findByText('更新提示');
    expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('1000');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '立即下载' })));
    expect(fake.openedUrls).toEqual(['http://127.0.0.1:18080/download?tab=laptop']);
    await waitFor(() => expect(screen.queryByText('更新提示')).toBeNull());
  });

  it('offline at start: the notice, no gateway request; online brings the trace id and the list', async () => {
    Object.defineProperty(navigator, 'onLine', { configurable: true, value: false });
    const fake = setupFakeBridge();
    const requests = gateway(fake);
    const items = [{ code: Code.LaptopKeyboard, name: '键盘', isAuto: false, isOpen: true, result: Result.Unknown }];
    renderMain({ model: baseModel({}, { inspectionItems: items }) });
    await screen.findByText('网络开小差了，请重试');
    expect(fake.httpRequests).toHaveLength(0);
    expect(fake.calls('set_log').map((a) => a?.context)).not.toContain('main window -> isOnline true');
    act(() => {
      window.dispatchEvent(new Event('online'));
    });
    await screen.findByTestId('item-grid');
    await waitFor(() => expect(requests('/opt-app-service/app/trace/get-trace-id')).toHaveLength(1));
    expect(fake.calls('set_log').map((a) => a?.context)).toContain('main window -> isOnline true');
    expect(screen.queryByText('网络开小差了，请重试')).toBeNull();
  });

  it('joins the saved Wi-Fi network once', async () => {
    const fake = setupFakeBridge().putFile('settings/wifi-setting.json', JSON.stringify({ ssid: 'Shop', password: 'pw' }));
    fake.onCommand('connect_wifi', envelope(200, true));
    gateway(fake);
    renderMain();
    await waitFor(() => expect(fake.calls('connect_wifi')).toEqual([{ ssid: 'Shop', password: 'pw' }]));
  });
});

describe('tips', () => {
  it('Bluetooth and disk tips once, stacked 800 and 700; the charging bubble above the charging line', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    const items = [{ code: Code.LaptopBlueTooth, name: '蓝牙', isAuto: true, isOpen: true, result: Result.UnPass }];
    const model = baseModel(
      {
        disks: { list: [{ name: 'Samsung SSD 980', diskType: 1 }, { name: 'SAMSUNG 870', diskType: 1 }], inspectionDt: 1 },
        battery: { isCharging: false, inspectionDt: 1 },
      },
      { inspectionItems: items },
    );
    const { rerender } = renderMain({ model });
    await screen.findByText('未检测到蓝牙，请到系统偏好设置中确认蓝牙已打开');
    expect(await screen.findAllByText('请使用三星硬盘质检软件质检确认')).toHaveLength(1);
    const zIndexes = screen.getAllByTestId('dialog-mask').map((m) => m.style.zIndex).sort();
    expect(zIndexes).toEqual(['700', '800']);
    expect(screen.getByRole('alert').textContent).toBe('检测到当前未接入电源，请尽快插入电源！');
    expect(screen.getByRole('alert').closest('[data-label]')?.getAttribute('data-label')).toBe('充电状态');

    for (const button of screen.getAllByRole('button', { name: '知道了' })) fireEvent.click(button);
    await waitFor(() => expect(screen.queryAllByTestId('dialog-mask')).toHaveLength(0));
    rerender({ model: { ...model, inspectionItems: [...items] } });
    expect(screen.queryByText('未检测到蓝牙，请到系统偏好设置中确认蓝牙已打开')).toBeNull();
  });
});

describe('lock tip', () => {
  const LOCK_TIP = '检测到此电脑已开启激活锁或已注册远程管理，请联系卖家解除后再回收';
  const LOCKED = { activationLock: 'enabled', mdmEnrollment: 'no', depEnrollment: 'no', inspectionDt: 1 } as const;
  const ENROLLED = { activationLock: 'disabled', mdmEnrollment: 'no', depEnrollment: 'yes', inspectionDt: 1 } as const;
  const FREE = { activationLock: 'disabled', mdmEnrollment: 'no', depEnrollment: 'no', inspectionDt: 1 } as const;
  const UNKNOWN = { inspectionDt: 1 };

  it.each([
    ['locked', 1, LOCKED],
    ['enrolled', 1, ENROLLED],
    ['free', 0, FREE],
    ['unknown', 0, UNKNOWN],
  ])('%s: shown %i times in the window life, below the other tips', async (_name, shown, lockStatus) => {
    const fake = setupFakeBridge();
    gateway(fake);
    const model = baseModel({ lockStatus });
    const { rerender } = renderMain({ model });
    await screen.findByRole('button', { name: '问题反馈' });
    if (shown) {
      await screen.findByText(LOCK_TIP);
      expect(screen.getByTestId('dialog-mask').style.zIndex).toBe('600');
      fireEvent.click(screen.getByRole('button', { name: '知道了' }));
      await waitFor(() => expect(screen.queryAllByTestId('dialog-mask')).toHaveLength(0));
    }
    rerender({ model: { ...model, info: { ...model.info, lockStatus: { ...lockStatus, inspectionDt: 2 } } } });
    await act(async () => undefined);
    expect(screen.queryByText(LOCK_TIP)).toBeNull();
  });

  it('waits while one of the window\'s dialogs is open', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    const model = baseModel();
    const { rerender } = renderMain({ model });
    fireEvent.click(await screen.findByRole('button', { name: '问题反馈' }));
    rerender({ model: { ...model, info: { ...model.info, lockStatus: LOCKED } } });
    await act(async () => undefined);
    expect(screen.queryByText(LOCK_TIP)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '关闭' }));
    await screen.findByText(LOCK_TIP);
  });
});

describe('header and product bar', () => {
  it('three quick logo clicks open the environment dialog, two do not', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    renderMain();
    const logo = await screen.findByTestId('logo-area');
    fireEvent.click(logo);
    fireEvent.click(logo);
    expect(screen.queryByText('输入密码')).toBeNull();
    fireEvent.click(logo);
    expect(screen.getByText('输入密码')).toBeTruthy();
  });

  it('shows the name with the environment, the version and the product; the buttons open their windows', async () => {
    const fake = setupFakeBridge().putFile('settings/env.txt', 'uat');
    gateway(fake);
    renderMain({ model: baseModel({ device: DEVICE, matchedProductList: [{ productId: 1, categoryId: 5, productName: 'P' }] }) });
    await screen.findByText('Kelvra - uat');
    expect(screen.getByText('v2.1.4')).toBeTruthy();
    expect(screen.getByTestId('product-name').textContent).toBe('MacBookPro16,1, MacBook');
    fireEvent.click(screen.getByRole('button', { name: '修改型号' }));
    expect(screen.getByText('请选择型号名称')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '保修查询路径' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '屏幕显示' })));
    expect(fake.openedUrls).toEqual(['http://127.0.0.1:18080/warranty-guide']);
    expect(fake.createdWindows.get('screenTest')).toEqual({
      url: '/screen-test',
      decorations: false,
      alwaysOnTop: true,
      fullscreen: true,
      focus: true,
      resizable: false,
    });
    const focus = vi.spyOn(fake.windows, 'focus');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '屏幕显示' })));
    expect(focus).toHaveBeenCalledWith('screenTest');
  });

  it('feedback sends the card with its six lines and the log record', async () => {
    const fake = setupFakeBridge();
    const requests = gateway(fake, {
      '/opt-app-service/frontend-log/save': () => ({ code: 200 }),
      '/opt-app-service/oss/post-policy/apply': () => ({ code: 500 }),
      '/feishu/open-apis/bot/v2/hook/dev-webhook-token': () => ({ code: 0 }),
    });
    const lockStatus = { activationLock: 'enabled', mdmEnrollment: 'unknown', depEnrollment: 'no', inspectionDt: 1 } as const;
    renderMain({ model: baseModel({ device: DEVICE, lockStatus, selectedProduct: { productId: 1, categoryId: 5, productName: 'P' } }) });
    fireEvent.click(await screen.findByRole('button', { name: '知道了' }));
    fireEvent.click(await screen.findByRole('button', { name: '问题反馈' }));
    fireEvent.change(screen.getByPlaceholderText('请描述问题'), { target: { value: '屏幕闪烁' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '确定' })));
    await waitFor(() => expect(toastTexts()).toContain('反馈提交成功'));
    const card = JSON.parse(requests('/feishu/open-apis/bot/v2/hook/dev-webhook-token')[0].body ?? '{}');
    const text: string = card.card.elements[0].text.content;
    expect(text).toContain('**机器Model**: MacBookPro16,1');
    expect(text).toContain('**匹配型号**: P');
    expect(text).toContain('**机器SN**: C02ABC');
    expect(text).toContain('**激活锁/远程管理**: 激活锁：已开启，远程管理：未知');
    expect(text).toContain('**反馈描述**: 屏幕闪烁');
    expect(text).toMatch(/\*\*APP主屏\*\*: \[截图图片\]\(.*\)/);
    expect(requests('/opt-app-service/frontend-log/save')).toHaveLength(1);
  });

  it('the test buttons call the window protocol: start, retest with the clear flag, one card alone', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    onInspection.mockClear();
    const items = [
      { code: Code.LaptopKeyboard, name: '键盘', isAuto: false, isOpen: true, result: Result.Pass },
      { code: Code.LaptopCamera, name: '摄像头', isAuto: false, isOpen: true, result: Result.Unknown },
    ];
    const model = baseModel({}, {
      inspectionItems: items,
      inspectionCount: { needManualTotal: 2, manualInspected: 1, needAutoTotal: 0, autoInspected: 0 },
    });
    renderMain({ model });
    fireEvent.click(await screen.findByRole('button', { name: '继续检测' }));
    fireEvent.click(screen.getByRole('button', { name: '重新检测' }));
    fireEvent.click(screen.getByTestId('item-grid').querySelector('[data-code="LaptopCamera"]') as HTMLElement);
    expect(onInspection.mock.calls).toEqual([[], [undefined, true], [items[1]]]);
  });
});

describe('dialogs under human timing', () => {
  const PRODUCTS = [
    { productId: 1, categoryId: 5, productName: 'MacBook Pro 16英寸 (i9)' },
    { productId: 0, categoryId: 5, productName: '无法确认此型号' },
  ];

  /** A model whose matching opens the product dialog when the test says so. */
  function matchingOnCue() {
    let showProductDialog: (offered: typeof PRODUCTS) => void = () => undefined;
    const model = baseModel({ device: DEVICE, cpu: CPU, matchedProductList: PRODUCTS }, {
      getMappingProduct: vi.fn(async (callbacks) => {
        showProductDialog = callbacks.showProductDialog;
      }),
    });
    // The dialog opens once the page has read the machine's journal (there is none here).
    const matched = async () => {
      act(() => showProductDialog(PRODUCTS));
      await screen.findByText('请选择型号名称');
    };
    return { model, matched };
  }

  function held<T>() {
    let release: (value: T) => void = () => undefined;
    const promise = new Promise<T>((resolve) => (release = resolve));
    return { promise, release };
  }

  it.each([
    [
      'the Wi-Fi save',
      '设置wifi',
      (fake: FakeBridge) => {
        const join = held<string>();
        fake.onCommand('connect_wifi', () => join.promise);
        return () => join.release(envelope(200, true));
      },
      () => {
        fireEvent.change(screen.getByPlaceholderText('请输入wifi名称'), { target: { value: 'Shop' } });
        fireEvent.change(screen.getByPlaceholderText('请输入wifi密码'), { target: { value: 'pw' } });
      },
      (fake: FakeBridge) => expect(logLines(fake)).toContain('info: changeWifiData -> Shop'),
    ],
    [
      'the feedback send',
      '问题反馈',
      (fake: FakeBridge) => {
        const sent = held<void>();
        const answer = fake.httpHandler;
        fake.httpHandler = async (request) => {
          if (new URL(request.url).pathname === '/opt-app-service/frontend-log/save') await sent.promise;
          return answer(request);
        };
        return () => sent.release();
      },
      () => fireEvent.change(screen.getByPlaceholderText('请描述问题'), { target: { value: '屏幕闪烁' } }),
      () => expect(toastTexts()).toContain('反馈提交成功'),
    ],
  ])('%s that ends after matching opened the product dialog leaves the product dialog open', async (_name, button, hold, fill, ended) => {
    const fake = setupFakeBridge();
    gateway(fake, {
      '/opt-app-service/frontend-log/save': () => ({ code: 200 }),
      '/opt-app-service/oss/post-policy/apply': () => ({ code: 500 }),
      '/feishu/open-apis/bot/v2/hook/dev-webhook-token': () => ({ code: 0 }),
    });
    const release = hold(fake);
    const { model, matched } = matchingOnCue();
    renderMain({ model });
    await waitFor(() => expect(model.getMappingProduct).toHaveBeenCalled());
    fireEvent.click(await screen.findByRole('button', { name: button }));
    fill();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '确定' })));
    await matched();
    await act(async () => release());
    await waitFor(() => ended(fake));
    expect(screen.getByText('请选择型号名称')).toBeTruthy();
    expect(screen.getByRole('radio', { name: 'MacBook Pro 16英寸 (i9)' })).toBeTruthy();
  });

  it('the environment dialog replaced by the product dialog past its password asks the password again', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    const { model, matched } = matchingOnCue();
    const { rerender } = renderMain({ model });
    await waitFor(() => expect(model.getMappingProduct).toHaveBeenCalled());
    const logo = await screen.findByTestId('logo-area');
    const tripleClick = () => [1, 2, 3].forEach(() => fireEvent.click(logo));
    tripleClick();
    fireEvent.change(screen.getByPlaceholderText('请输入密码'), { target: { value: deployment.environmentPassword } });
    fireEvent.click(screen.getByRole('button', { name: '确定' }));
    expect(screen.getByText('切换环境')).toBeTruthy();

    await matched();
    fireEvent.click(screen.getByRole('radio', { name: 'MacBook Pro 16英寸 (i9)' }));
    fireEvent.click(screen.getByRole('button', { name: '确定' }));
    expect(model.setSelectedProduct).toHaveBeenCalledWith(PRODUCTS[0]);
    rerender({ model: { ...model, info: { ...model.info, selectedProduct: PRODUCTS[0] } } });
    await waitFor(() => expect(screen.queryByText('请选择型号名称')).toBeNull());

    tripleClick();
    expect(screen.getByText('输入密码')).toBeTruthy();
    expect(screen.queryByText('切换环境')).toBeNull();
  });

  it('a Wi-Fi settings file that cannot be written: a toast with the reason, a log line, the dialog stays usable', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    fake.onCommand('connect_wifi', envelope(200, true));
    const reason = 'write `settings/wifi-setting.json` failed: Permission denied';
    const write = vi.spyOn(fake.files, 'writeText').mockRejectedValueOnce(reason);
    renderMain();
    fireEvent.click(await screen.findByRole('button', { name: '设置wifi' }));
    fireEvent.change(screen.getByPlaceholderText('请输入wifi名称'), { target: { value: 'Shop' } });
    fireEvent.change(screen.getByPlaceholderText('请输入wifi密码'), { target: { value: 'secret-pw' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '确定' })));
    await waitFor(() => expect(toastTexts()).toContain(`设置保存失败：${reason}`));
    expect(logLines(fake)).toContain(`error: onChangeWifiSetting -> write error ${JSON.stringify(reason)}`);
    expect(logLines(fake).join('\n')).not.toContain('secret-pw');
    expect(screen.getByText('设置WIFI')).toBeTruthy();
    expect(fake.calls('connect_wifi')).toHaveLength(0);

    await act(async () => fireEvent.click(screen.getByRole('button', { name: '确定' })));
    await waitFor(() => expect(screen.queryByText('设置WIFI')).toBeNull());
    expect(write).toHaveBeenCalledTimes(2);
    expect(fake.calls('connect_wifi')).toEqual([{ ssid: 'Shop', password: 'secret-pw' }]);
  });

  it('an environment file that cannot be written: a toast with the reason, a log line, no reload, the choice stays', async () => {
    const fake = setupFakeBridge();
    gateway(fake);
    const reason = 'write `settings/env.txt` failed: Read-only file system';
    vi.spyOn(fake.files, 'writeText').mockRejectedValue(reason);
    renderMain();
    const logo = await screen.findByTestId('logo-area');
    [1, 2, 3].forEach(() => fireEvent.click(logo));
    fireEvent.change(screen.getByPlaceholderText('请输入密码'), { target: { value: deployment.environmentPassword } });
    fireEvent.click(screen.getByRole('button', { name: '确定' }));
    fireEvent.click(screen.getByRole('radio', { name: 'UAT' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '确定' })));
    await waitFor(() => expect(toastTexts()).toContain(`设置保存失败：${reason}`));
    expect(logLines(fake)).toContain(`error: onChangeEnv -> write error ${JSON.stringify(reason)}`);
    expect(screen.getByText('切换环境')).toBeTruthy();
    expect(screen.getByRole('radio', { name: 'UAT' }).getAttribute('aria-checked')).toBe('true');
  });
});
