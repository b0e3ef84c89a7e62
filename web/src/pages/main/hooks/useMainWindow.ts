/**
 * The main window's wiring: start-up steps, tips, dialogs, the test window protocol and the
 * report flow, on the model of the laptop under inspection. `MainWindow` only lays out what
 * this hook gives; the rules live in `../utils`.
 */
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { showDialog, toast } from '../../../components';
import { deployment } from '../../../config/deployment';
import { useGlobalContext } from '../../../context/GlobalContext';
import {
  buildDisplayLines,
  buildInspectionItems,
  takeItemState,
  withItemState,
  type DisplayLink,
  type LaptopInspectionModel,
} from '../../../features/inspection';
import type { InspectionAbilityItem } from '../../../features/inspection/types';
import { useInspectionJournal } from '../../../features/journal/useInspectionJournal';
import { useInspectionOpener } from '../../../features/protocol/useInspectionOpener';
import { useReportSubmission } from '../../../features/report/useReportSubmission';
import { getInspectionVersionInfo } from '../../../apis/gateway';
import { useFetch } from '../../../hooks/useFetch';
import { openUrl } from '../../../platform';
import type { Env } from '../../../types/enums';
import type { WifiFormValues } from '../../../types/global';
import { errorJson } from '../../../utils/errorJson';
import { invokeLog } from '../../../utils/invokeLog';
import { upload } from '../../../utils/upload';
import { wrappedInvoke } from '../../../utils/wrappedInvoke';
import { PRODUCT_DIALOG_Z_INDEX } from '../dialogs/ProductDialog';
import { TEXTS } from '../texts';
import {
  dialogAfterClose,
  settingsWriteFailedText,
  showsAdministratorLink,
  type MainDialog,
} from '../utils/mainWindowRules';
import { productTitle } from '../utils/productTitle';
import { useFeedback } from './useFeedback';
import { useLogoClicks } from './useLogoClicks';
import { useOnceWhen } from './useOnceWhen';
import { useScreenTestWindow } from './useScreenTestWindow';
import { useSoftwareList } from './useSoftwareList';
import { useStartupTips } from './useStartupTips';
import { useTraceId } from './useTraceId';
import { useVersionCheck } from './useVersionCheck';

export interface MainWindowProps {
  model: LaptopInspectionModel;
  checkSNException: (serialNumber?: string) => boolean;
  checkVersionLatest: (current: string, target: string) => boolean;
}

/** Logs and shows a settings write that failed; the dialog that asked stays open and usable. */
function settingsWriteFailed(what: string, error: unknown): false {
  invokeLog.error(`${what} -> write error ${errorJson(error)}`);
  toast(settingsWriteFailedText(error));
  return false;
}

/** The open dialog: opening one replaces another; a close closes only the dialog that asks. */
function useMainDialog() {
  const [dialog, setDialog] = useState<MainDialog | undefined>();
  const open = useCallback((which: MainDialog) => setDialog(which), []);
  const close = useCallback((which: MainDialog) => setDialog((current) => dialogAfterClose(current, which)), []);
  return { dialog, open, close };
}

export function useMainWindow({ model, checkSNException, checkVersionLatest }: MainWindowProps) {
  const global = useGlobalContext();
  const { info, inspectionItems, inspectionCount } = model;
  const pageArea = useRef<HTMLDivElement>(null);
  const reportImageRef = useRef<HTMLDivElement>(null);
  const [isReportCreated, setReportCreated] = useState(false);
  const lines = useMemo(() => buildDisplayLines(info, global.osType), [info, global.osType]);
  const readOnlyLines = useMemo(() => buildDisplayLines(info, global.osType, { readOnly: true }), [info, global.osType]);
  const { dialog, open: openDialog, close: closeDialog } = useMainDialog();
  const [serialDialogOpen, setSerialDialogOpen] = useState(false);
  const journal = useInspectionJournal(model);

  // Start-up: once online, the trace-id step and the version check side by side; the Wi-Fi join.
  // Once the trace id is set: the version info, product matching and graphics classification,
  // each once; the model runs the last two as soon as their facts are in.
  const versionInfo = useFetch(getInspectionVersionInfo, true);
  useOnceWhen(global.isOnline, () => invokeLog.info('main window -> isOnline true'));
  useTraceId(global.isOnline, () => {
    void versionInfo.fetch();
    void model.getMappingProduct({
      showProductDialog: (offered) => {
        // An unfinished inspection resumes with the product its inspector chose.
        void journal.productForDialog(offered).then((chosen) => {
          if (chosen) model.setSelectedProduct(chosen);
          else openDialog('product');
        });
      },
      showMatchingError: (message) =>
        showDialog({
          title: TEXTS.matchingError.title,
          content: message ?? '',
          confirmText: TEXTS.matchingError.confirm,
          zIndex: PRODUCT_DIALOG_Z_INDEX,
        }),
    });
    void model.matchGraphicsCards();
  });
  useVersionCheck({
    isOnline: global.isOnline,
    osType: global.osType,
    appVersion: global.appInfo?.appVersion,
    isLatestVersion: checkVersionLatest,
  });
  useEffect(() => {
    void global.initWifi();
    // Once per window life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const { chargingTipShown, showChargingTip } = useStartupTips({
    osType: global.osType,
    items: inspectionItems,
    disks: info.disks,
    battery: info.battery,
    lockStatus: info.lockStatus,
    dialogOpen: dialog !== undefined || serialDialogOpen,
  });

  const onLogoClick = useLogoClicks(useCallback(() => openDialog('environment'), [openDialog]));
  const openScreenTest = useScreenTestWindow();
  const software = useSoftwareList(global.appInfo?.appName);
  const sendFeedback = useFeedback(pageArea, info, global.sendLog);

  const report = useReportSubmission({
    serialNumber: info.device?.serialNumber,
    getBatteryCharging: model.getBatteryCharging,
    getSDCardInfo: model.getSDCardInfo,
    onChangeSN: model.onChangeSN,
    checkSNException,
    freezeItems: () => takeItemState(model.info),
    buildPayload: (items) => model.transformCreateReportParams(global.env, global.appInfo, items),
    showChargingTip,
    sendFeedback,
    onReportCreated: (reportNo) => {
      setReportCreated(true);
      journal.markReportCreated(reportNo);
    },
    reportImageRef,
  });
  const onInspection = useInspectionOpener({
    inspectionItems,
    setManualInspectionResults: model.setManualInspectionResults,
    printScreenAppCodes: versionInfo.data?.printScreenAppCodes,
    onResetReportCreated: () => {
      setReportCreated(false);
      report.onNewSeries();
      journal.onNewSeries();
    },
    upload,
  });

  const createAdministrator = async () => {
    const reply = await wrappedInvoke<boolean>('create_administrator');
    toast(reply?.data === true ? TEXTS.footer.adminCreated : TEXTS.footer.adminFailed);
  };

  const onLink = (link: DisplayLink) => {
    if (link === 'editSN') setSerialDialogOpen(true);
    else if (link === 'refreshSDCard') void model.getSDCardInfo();
    else void model.getBatteryCharging();
  };

  const title = productTitle(info.selectedProduct, info.device);
  // While a report is under way its image shows the rows the report is built from.
  const { frozenItems } = report;
  const reportImage = useMemo(() => {
    if (!frozenItems) return { productName: title, items: inspectionItems ?? [] };
    const reported = withItemState(info, frozenItems);
    return { productName: productTitle(reported.selectedProduct, info.device), items: buildInspectionItems(reported) ?? [] };
  }, [frozenItems, info, inspectionItems, title]);

  return {
    global,
    info,
    inspectionItems,
    inspectionCount,
    pageArea,
    reportImageRef,
    reportImage,
    lines,
    readOnlyLines,
    chargingTipShown,
    productTitle: title,
    isDialogOpen: (which: MainDialog) => dialog === which,
    header: {
      onLogoClick,
      onSoftware: () => {
        openDialog('software');
        void software.load();
      },
      onWifi: () => openDialog('wifi'),
      onFeedback: () => openDialog('feedback'),
    },
    productBar: {
      canChangeModel: info.matchedProductList.length > 0,
      onChangeModel: () => openDialog('product'),
      onWarranty: () => void openUrl(deployment.warrantyGuideUrl).catch(() => undefined),
      onScreenTest: () => void openScreenTest(),
    },
    onLink,
    items: {
      onToggle: (item: InspectionAbilityItem, open: boolean) => model.onChangeAbilityItemOpen(item.code, open),
      onTestItem: (item: InspectionAbilityItem) => void onInspection(item),
      onStart: () => void onInspection(),
      onRetest: () => void onInspection(undefined, true),
      onCreateReport: report.onClickCreateReport,
      onCreateAdministrator: showsAdministratorLink(global.osType, isReportCreated)
        ? () => void createAdministrator()
        : undefined,
    },
    environment: {
      onClose: () => closeDialog('environment'),
      /** Stores the environment and starts the window again; a failed write keeps the dialog. */
      onChangeEnv: async (env: Env) => {
        try {
          await global.onChangeEnv(env);
        } catch (error) {
          settingsWriteFailed('onChangeEnv', error);
          return;
        }
        window.location.reload();
      },
    },
    wifi: {
      onClose: () => closeDialog('wifi'),
      /** Whether the values were stored (the network is then joined). */
      onSave: async (values: WifiFormValues): Promise<boolean> => {
        try {
          await global.onChangeWifiSetting(values);
          return true;
        } catch (error) {
          return settingsWriteFailed('onChangeWifiSetting', error);
        }
      },
    },
    feedback: {
      onClose: () => closeDialog('feedback'),
      onSubmit: (text: string) => sendFeedback(text),
    },
    product: {
      onSelect: model.setSelectedProduct,
      onClose: () => closeDialog('product'),
    },
    software: {
      list: software,
      onClose: () => {
        software.clear();
        closeDialog('software');
      },
    },
    serial: {
      open: serialDialogOpen,
      onSave: model.onChangeSN,
      onClose: () => setSerialDialogOpen(false),
    },
    report,
    checkSNException,
  };
}

export type MainWindowWiring = ReturnType<typeof useMainWindow>;
