/**
 * The main window's model of the laptop under inspection: issues the readings, stores
 * replies as they arrive, and offers the operations of the screens. The rules live in
 * model/, display/ and payload/; this hook only wires commands, gateway calls and state.
 */
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { getMappingModel, getProductAppProperty, matchGraphicsCard } from '../../apis/gateway';
import { toast } from '../../components/toast';
import { deployment } from '../../config/deployment';
import type { Env, InspectionAbilityCode, OSType } from '../../types/enums';
import type { AppInfo } from '../../types/global';
import type { MatchedProduct } from '../../types/server';
import { invokeLog } from '../../utils/invokeLog';
import { sleep } from '../../utils/sleep';
import { markStartup, STARTUP_MARKS } from '../../utils/startupMarks';
import { INSPECTION_ABILITY_CODES_ALL, NO_PRODUCT } from './constants';
import { applyAutoInspection } from './model/features';
import { lockStatusTexts } from './model/lockStatus';
import { classifyGraphicsCard, GRAPHICS_MATCH_ATTEMPTS, GRAPHICS_MATCH_RETRY_MS, needsClassification } from './model/graphics';
import { codesFromProperties, decideProductMatch, mappingModelParams } from './model/products';
import { withItemState, type ItemState } from './model/itemState';
import { buildInspectionItems, countInspection, isAutoCode } from './model/rows';
import {
  initialInspectionInfo,
  withBattery,
  withCharging,
  withFact,
  withGraphicsCard,
  withItemOpen,
  withManualResults,
  withSerialNumber,
} from './model/state';
import { asBoolean, asRecord } from './model/values';
import { autoChecksFinished, buildReportPayload, factsComplete } from './payload/buildReportPayload';
import { takeFirstWave } from './firstWave';
import {
  READ_FACTS,
  readAutoInspection,
  readBatteryNow,
  readChargingNow,
  readSdCardNow,
  startFirstReadings,
  type FirstReadings,
} from './probes';
import { AUTO_INSPECTION_UNFINISHED, LOG_PREFIX } from './texts';
import type { GraphicsCard, LaptopInspectionInfo, LaptopInspectionModel, ManualResultMap } from './types';

type Update = (info: LaptopInspectionInfo) => LaptopInspectionInfo;

/** Asks the gateway until it answers (at most five attempts, a second apart); nothing when it never did. */
async function askIsDiscrete(card: GraphicsCard): Promise<boolean | undefined> {
  for (let attempt = 1; attempt <= GRAPHICS_MATCH_ATTEMPTS; attempt += 1) {
    const reply = await matchGraphicsCard({ brandCode: card.brand ?? '', name: card.name ?? '' });
    if (reply?.isSucceed) return asBoolean(asRecord(reply.data)?.isDiscreteGraphics) === true;
    if (attempt < GRAPHICS_MATCH_ATTEMPTS) await sleep(GRAPHICS_MATCH_RETRY_MS);
  }
  return undefined;
}

export function useLaptopInspectionInfo(osType: OSType | undefined): LaptopInspectionModel {
  const [info, setInfo] = useState<LaptopInspectionInfo>(initialInspectionInfo);
  // The authoritative state: every update applies to the latest value at once, so replies
  // arriving in any order never overwrite each other and operations read what is current.
  const current = useRef(info);
  const update = useCallback((change: Update) => {
    current.current = change(current.current);
    setInfo(current.current);
  }, []);

  const readings = useRef<FirstReadings>();
  const osTypeRef = useRef(osType);
  osTypeRef.current = osType;

  const getAutoInspection = useCallback(
    async (only?: InspectionAbilityCode) => {
      const reply = await readAutoInspection();
      const now = Date.now();
      update((state) => ({ ...state, autoInspectionDt: now, autoResults: applyAutoInspection(state.autoResults, reply, only) }));
    },
    [update],
  );

  // Start: the first readings, once per model.
  useEffect(() => {
    if (readings.current) return;
    const started = startFirstReadings(osTypeRef.current, takeFirstWave());
    readings.current = started;
    const store = <K extends keyof LaptopInspectionInfo>(key: K, promise: Promise<LaptopInspectionInfo[K]>) =>
      void promise.then((fact) => update((state) => withFact(state, key, fact)));
    for (const fact of READ_FACTS) {
      if (fact === 'battery') void started.battery.then((battery) => update((state) => withBattery(state, battery)));
      else store(fact, started[fact]);
    }
    store('supportMap', started.supportMap);
    void started.lockStatus.then((fact) =>
      invokeLog.info(`${LOG_PREFIX} lockStatus -> ${lockStatusTexts(fact).map((lock) => lock.text).join('，')} ${JSON.stringify(fact)}`),
    );
    void started.autoInspection.then((reply) => {
      const now = Date.now();
      update((state) => ({ ...state, autoInspectionDt: now, autoResults: applyAutoInspection(state.autoResults, reply) }));
    });
  }, [update]);

  const inspectionItems = useMemo(() => buildInspectionItems(info), [info]);
  const inspectionCount = useMemo(() => countInspection(inspectionItems), [inspectionItems]);

  // The items that apply, worked out again whenever the selected product changes, in the same
  // task as the change (not a render later); only the answer for the latest product is kept.
  const itemsRun = useRef(0);
  const setSelectedProduct = useCallback(
    (product: MatchedProduct) => {
      if (current.current.selectedProduct === product) return;
      const run = (itemsRun.current += 1);
      const settle = (codes: InspectionAbilityCode[], fromApi: boolean) => {
        if (run !== itemsRun.current) return;
        update((state) => ({ ...state, inspectionCodes: codes, isInspectionCodesFromApi: fromApi }));
        markStartup(STARTUP_MARKS.itemsWorkedOut);
      };
      update((state) => ({ ...state, selectedProduct: product, inspectionCodes: undefined, isInspectionCodesFromApi: false }));
      if (product.productId === 0) {
        invokeLog.info(`${LOG_PREFIX} matchAppProperties -> 无型号，不需要匹配`);
        settle([...INSPECTION_ABILITY_CODES_ALL], false);
        return;
      }
      void getProductAppProperty({ productId: product.productId, categoryId: product.categoryId }).then((reply) => {
        const codes = codesFromProperties(reply);
        if (!codes) {
          invokeLog.info(`${LOG_PREFIX} matchAppProperties -> 接口返回了空`);
          settle([...INSPECTION_ABILITY_CODES_ALL], false);
          return;
        }
        invokeLog.info(`${LOG_PREFIX} matchAppProperties -> finalList: ${JSON.stringify(codes)}`);
        settle(codes, true);
      });
    },
    [update],
  );

  const onChangeSN = useCallback((serialNumber: string) => update((state) => withSerialNumber(state, serialNumber)), [update]);

  const getMappingProduct = useCallback<LaptopInspectionModel['getMappingProduct']>(
    async ({ showProductDialog, showMatchingError }) => {
      await Promise.all([readings.current?.device, readings.current?.cpu]);
      const { device, cpu } = current.current;
      const reply = await getMappingModel(mappingModelParams(device, cpu));
      const match = decideProductMatch(reply);
      markStartup(STARTUP_MARKS.productMatched);
      if (match.kind === 'several') {
        update((state) => ({ ...state, matchedProductList: match.offered }));
        invokeLog.info(`${LOG_PREFIX} getMappingProduct -> 匹配到多个型号: ${JSON.stringify(match.offered.slice(0, -1))}`);
        showProductDialog(match.offered);
      } else if (match.kind === 'one') {
        update((state) => ({ ...state, matchedProductList: match.offered }));
        invokeLog.info(`${LOG_PREFIX} getMappingProduct -> 匹配到一个型号: ${JSON.stringify(match.selected)}`);
        setSelectedProduct(match.selected);
      } else {
        update((state) => ({ ...state, matchedProductList: [] }));
        invokeLog.info(`${LOG_PREFIX} getMappingProduct -> 未匹配到型号，默认选中无型号`);
        setSelectedProduct({ ...NO_PRODUCT });
        showMatchingError(match.message);
      }
    },
    [setSelectedProduct, update],
  );

  const matchGraphicsCards = useCallback(async () => {
    await readings.current?.graphics;
    const cards = current.current.graphics?.list ?? [];
    await Promise.all(
      cards.map(async (card, index) => {
        if (!needsClassification(card)) return;
        const classified = classifyGraphicsCard(card, await askIsDiscrete(card));
        update((state) => withGraphicsCard(state, index, classified));
        invokeLog.info(`${LOG_PREFIX} matchGraphicsCardType -> index: ${index} 匹配结果: ${JSON.stringify(classified)}`);
      }),
    );
    update((state) => ({ ...state, graphicsCardMatchCompleted: true }));
  }, [update]);

  const getSDCardInfo = useCallback(async () => {
    const fact = await readSdCardNow();
    update((state) => withFact(state, 'sdCard', fact));
    return fact.removed;
  }, [update]);

  const getBatteryCharging = useCallback(async () => {
    const isCharging = await readChargingNow();
    const now = Date.now();
    update((state) => withCharging(state, isCharging, now));
    return isCharging;
  }, [update]);

  const onChangeAbilityItemOpen = useCallback(
    (code: InspectionAbilityCode, open: boolean) => {
      const row = buildInspectionItems(current.current)?.find((item) => item.code === code);
      invokeLog.info(`${LOG_PREFIX} onChangeAbilityItemOpen -> ${code}: ${row?.isOpen} to ${open}`);
      update((state) => withItemOpen(state, code, open));
      if (open && isAutoCode(code)) void getAutoInspection(code);
    },
    [getAutoInspection, update],
  );

  const setManualInspectionResults = useCallback(
    (results: ManualResultMap, merge: boolean) => update((state) => withManualResults(state, results, merge)),
    [update],
  );

  const transformCreateReportParams = useCallback(
    async (env: Env, appInfo?: AppInfo, items?: ItemState) => {
      // The latest facts; the item rows as the inspector confirmed them when they are given.
      const stateNow = () => (items ? withItemState(current.current, items) : current.current);
      const rows = buildInspectionItems(stateNow());
      if (!rows) {
        invokeLog.error(`${LOG_PREFIX} transformCreateReportParams -> the item rows are not worked out: no report`);
        toast(AUTO_INSPECTION_UNFINISHED);
        return undefined;
      }
      if (!autoChecksFinished(countInspection(rows))) {
        toast(AUTO_INSPECTION_UNFINISHED);
        return undefined;
      }
      if (!factsComplete(current.current)) {
        invokeLog.warn(`${LOG_PREFIX} transformCreateReportParams -> 点击生成报告时左侧信息初始化未全部完成`);
        invokeLog.info(`${LOG_PREFIX} currentAllData -> ${JSON.stringify(current.current)}`);
      }
      const reportCharge = (await readBatteryNow()).enterCharge;
      // The state as it is now, after the extra reading; building changes nothing in it.
      const built = buildReportPayload(stateNow(), {
        osType: osTypeRef.current,
        employeeNo: deployment.employeeNumbers[env] ?? '',
        appVersion: appInfo?.appVersion,
        reportCharge,
        now: Date.now(),
      });
      // An automatic row switched on meanwhile waits for its new check.
      if (!built) toast(AUTO_INSPECTION_UNFINISHED);
      return built;
    },
    [],
  );

  return useMemo<LaptopInspectionModel>(
    () => ({
      info,
      inspectionItems,
      inspectionCount,
      setSelectedProduct,
      onChangeSN,
      getMappingProduct,
      matchGraphicsCards,
      getSDCardInfo,
      getBatteryCharging,
      onChangeAbilityItemOpen,
      setManualInspectionResults,
      transformCreateReportParams,
    }),
    [
      info,
      inspectionItems,
      inspectionCount,
      setSelectedProduct,
      onChangeSN,
      getMappingProduct,
      matchGraphicsCards,
      getSDCardInfo,
      getBatteryCharging,
      onChangeAbilityItemOpen,
      setManualInspectionResults,
      transformCreateReportParams,
    ],
  );
}
