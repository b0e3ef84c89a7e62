import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { showDialog, toast } from '../../components';
import { deployment } from '../../config/deployment';
import { useGlobalContext } from '../../context/GlobalContext';
import { buildDisplayLines, PanelLabel, type DisplayLink, type LaptopInspectionModel } from '../../features/inspection';
import { useInspectionJournal } from '../../features/journal/useInspectionJournal';
import { useInspectionOpener } from '../../features/protocol/useInspectionOpener';
import { useReportSubmission } from '../../features/report/useReportSubmission';
import { getInspectionVersionInfo } from '../../apis/gateway';
import { useFetch } from '../../hooks/useFetch';
import { openUrl } from '../../platform';
import { OSType, type Env } from '../../types/enums';
import { invokeLog } from '../../utils/invokeLog';
import { upload } from '../../utils/upload';
import { wrappedInvoke } from '../../utils/wrappedInvoke';
import { ChargingBubble } from './components/ChargingBubble';
import { HeaderBar } from './components/HeaderBar';
import { InfoPanel } from './components/InfoPanel';
import { ItemSection } from './components/ItemSection';
import { MainLayout } from './components/MainLayout';
import { MainReport } from './components/MainReport';
import { ProductBar } from './components/ProductBar';
import { EnvironmentDialog } from './dialogs/EnvironmentDialog';
import { FeedbackDialog } from './dialogs/FeedbackDialog';
import { PRODUCT_DIALOG_Z_INDEX, ProductDialog } from './dialogs/ProductDialog';
import { SerialNumberDialog } from './dialogs/SerialNumberDialog';
import { SoftwareDialog } from './dialogs/SoftwareDialog';
import { WifiDialog } from './dialogs/WifiDialog';
import { useFeedback } from './hooks/useFeedback';
import { useLogoClicks } from './hooks/useLogoClicks';
import { useOnceWhen } from './hooks/useOnceWhen';
import { useScreenTestWindow } from './hooks/useScreenTestWindow';
import { useSoftwareList } from './hooks/useSoftwareList';
import { useStartupTips } from './hooks/useStartupTips';
import { useTraceId } from './hooks/useTraceId';
import { useVersionCheck } from './hooks/useVersionCheck';
import { TEXTS } from './texts';
import { productTitle } from './utils/productTitle';

/** The dialogs of which at most one is open at a time. */
export type MainDialog = 'environment' | 'wifi' | 'feedback' | 'product' | 'software';

export interface MainWindowProps {
  model: LaptopInspectionModel;
  checkSNException: (serialNumber?: string) => boolean;
  checkVersionLatest: (current: string, target: string) => boolean;
}

/** The inspector's station screen with its dialogs, on the model of the laptop under inspection. */
export function MainWindow({
  model,
  checkSNException,
  checkVersionLatest,
}: MainWindowProps) {
  const global = useGlobalContext();
  const { info, inspectionItems, inspectionCount } = model;
  const pageArea = useRef<HTMLDivElement>(null);
  const reportImage = useRef<HTMLDivElement>(null);
  const [isReportCreated, setReportCreated] = useState(false);
  const lines = useMemo(() => buildDisplayLines(info, global.osType), [info, global.osType]);
  const readOnlyLines = useMemo(() => buildDisplayLines(info, global.osType, { readOnly: true }), [info, global.osType]);
  const [dialog, setDialog] = useState<MainDialog | undefined>();
  const [serialDialogOpen, setSerialDialogOpen] = useState(false);
  const closeDialog = useCallback(() => setDialog(undefined), []);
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
        const chosen = journal.productForDialog(offered);
        if (chosen) model.setSelectedProduct(chosen);
        else setDialog('product');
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

  const onLogoClick = useLogoClicks(useCallback(() => setDialog('environment'), []));
  const openScreenTest = useScreenTestWindow();
  const software = useSoftwareList(global.appInfo?.appName);
  const sendFeedback = useFeedback(pageArea, info, global.sendLog);

  const report = useReportSubmission({
    serialNumber: info.device?.serialNumber,
    getBatteryCharging: model.getBatteryCharging,
    getSDCardInfo: model.getSDCardInfo,
    onChangeSN: model.onChangeSN,
    checkSNException,
    buildPayload: () => model.transformCreateReportParams(global.env, global.appInfo),
    showChargingTip,
    sendFeedback,
    onReportCreated: (reportNo) => {
      setReportCreated(true);
      journal.markReportCreated(reportNo);
    },
    reportImageRef: reportImage,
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

  const openSoftware = () => {
    setDialog('software');
    void software.load();
  };
  const closeSoftware = () => {
    software.clear();
    closeDialog();
  };

  const onLink = (link: DisplayLink) => {
    if (link === 'editSN') setSerialDialogOpen(true);
    else if (link === 'refreshSDCard') void model.getSDCardInfo();
    else void model.getBatteryCharging();
  };

  const changeEnv = async (env: Env) => {
    await global.onChangeEnv(env);
    window.location.reload();
  };

  const createAdministrator = async () => {
    const reply = await wrappedInvoke<boolean>('create_administrator');
    toast(reply?.data === true ? TEXTS.footer.adminCreated : TEXTS.footer.adminFailed);
  };

  const retest = () => void onInspection(undefined, true);

  return (
    <>
      <MainLayout
        ref={pageArea}
        header={
          <HeaderBar
            appInfo={global.appInfo}
            env={global.env}
            onLogoClick={onLogoClick}
            onSoftware={openSoftware}
            onWifi={() => setDialog('wifi')}
            onFeedback={() => setDialog('feedback')}
          />
        }
        productBar={
          <ProductBar
            title={productTitle(info.selectedProduct, info.device)}
            canChangeModel={info.matchedProductList.length > 0}
            onChangeModel={() => setDialog('product')}
            onWarranty={() => void openUrl(deployment.warrantyGuideUrl).catch(() => undefined)}
            onScreenTest={() => void openScreenTest()}
          />
        }
        panel={
          <InfoPanel
            lines={lines}
            onLink={onLink}
            overlays={chargingTipShown ? { [PanelLabel.charging]: <ChargingBubble /> } : undefined}
          />
        }
        side={
          <ItemSection
            isOnline={global.isOnline}
            items={inspectionItems}
            count={inspectionCount}
            onToggle={(item, open) => model.onChangeAbilityItemOpen(item.code, open)}
            onTestItem={(item) => void onInspection(item)}
            onStart={() => void onInspection()}
            onRetest={retest}
            onCreateReport={report.onClickCreateReport}
            onCreateAdministrator={
              global.osType === OSType.Windows && isReportCreated ? () => void createAdministrator() : undefined
            }
          />
        }
      />
      <EnvironmentDialog
        open={dialog === 'environment'}
        currentEnv={global.env}
        password={deployment.environmentPassword}
        onClose={closeDialog}
        onChangeEnv={changeEnv}
      />
      <WifiDialog open={dialog === 'wifi'} stored={global.wifiData} onClose={closeDialog} onSave={global.onChangeWifiSetting} />
      <FeedbackDialog open={dialog === 'feedback'} onClose={closeDialog} onSubmit={(text) => sendFeedback(text)} />
      <ProductDialog
        open={dialog === 'product'}
        products={info.matchedProductList}
        selected={info.selectedProduct}
        onSelect={model.setSelectedProduct}
        onClose={closeDialog}
      />
      <SoftwareDialog
        open={dialog === 'software'}
        entries={software.entries}
        loading={software.loading}
        isRemoving={software.isRemoving}
        onRefresh={() => void software.load()}
        onUninstall={(entry) => void software.uninstall(entry)}
        onClose={closeSoftware}
      />
      <MainReport
        ref={reportImage}
        report={report}
        productName={productTitle(info.selectedProduct, info.device)}
        appVersion={global.appInfo?.appVersion}
        serialNumber={info.device?.serialNumber}
        readOnlyLines={readOnlyLines}
        items={inspectionItems ?? []}
      />
      <SerialNumberDialog
        open={serialDialogOpen}
        serialNumber={info.device?.serialNumber}
        isException={checkSNException}
        onSave={model.onChangeSN}
        onClose={() => setSerialDialogOpen(false)}
      />
    </>
  );
}
