import { deployment } from '../../config/deployment';
import { PanelLabel } from '../../features/inspection';
import { ChargingBubble } from './components/ChargingBubble';
import { HeaderBar } from './components/HeaderBar';
import { InfoPanel } from './components/InfoPanel';
import { ItemSection } from './components/ItemSection';
import { MainLayout } from './components/MainLayout';
import { MainReport } from './components/MainReport';
import { ProductBar } from './components/ProductBar';
import { EnvironmentDialog } from './dialogs/EnvironmentDialog';
import { FeedbackDialog } from './dialogs/FeedbackDialog';
import { ProductDialog } from './dialogs/ProductDialog';
import { SerialNumberDialog } from './dialogs/SerialNumberDialog';
import { SoftwareDialog } from './dialogs/SoftwareDialog';
import { WifiDialog } from './dialogs/WifiDialog';
import { useMainWindow, type MainWindowProps } from './hooks/useMainWindow';

export type { MainWindowProps } from './hooks/useMainWindow';

/** The inspector's station screen with its dialogs, on the model of the laptop under inspection. */
export function MainWindow(props: MainWindowProps) {
  const w = useMainWindow(props);
  const { global, info } = w;
  return (
    <>
      <MainLayout
        ref={w.pageArea}
        header={<HeaderBar appInfo={global.appInfo} env={global.env} {...w.header} />}
        productBar={<ProductBar title={w.productTitle} {...w.productBar} />}
        panel={
          <InfoPanel
            lines={w.lines}
            onLink={w.onLink}
            overlays={w.chargingTipShown ? { [PanelLabel.charging]: <ChargingBubble /> } : undefined}
          />
        }
        side={<ItemSection isOnline={global.isOnline} items={w.inspectionItems} count={w.inspectionCount} {...w.items} />}
      />
      <EnvironmentDialog
        open={w.isDialogOpen('environment')}
        currentEnv={global.env}
        password={deployment.environmentPassword}
        {...w.environment}
      />
      <WifiDialog open={w.isDialogOpen('wifi')} stored={global.wifiData} {...w.wifi} />
      <FeedbackDialog open={w.isDialogOpen('feedback')} {...w.feedback} />
      <ProductDialog
        open={w.isDialogOpen('product')}
        products={info.matchedProductList}
        selected={info.selectedProduct}
        onSelect={w.product.onSelect}
        onClose={w.product.onClose}
      />
      <SoftwareDialog
        open={w.isDialogOpen('software')}
        entries={w.software.list.entries}
        loading={w.software.list.loading}
        isRemoving={w.software.list.isRemoving}
        onRefresh={() => void w.software.list.load()}
        onUninstall={(entry) => void w.software.list.uninstall(entry)}
        onClose={w.software.onClose}
      />
      <MainReport
        ref={w.reportImageRef}
        report={w.report}
        productName={w.reportImage.productName}
        appVersion={global.appInfo?.appVersion}
        serialNumber={info.device?.serialNumber}
        readOnlyLines={w.readOnlyLines}
        items={w.reportImage.items}
      />
      <SerialNumberDialog
        open={w.serial.open}
        serialNumber={info.device?.serialNumber}
        isException={w.checkSNException}
        onSave={w.serial.onSave}
        onClose={w.serial.onClose}
      />
    </>
  );
}
