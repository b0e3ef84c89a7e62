import { useMemo } from 'react';
import { Select } from '../../../components';
import { InspectionLayout } from '../InspectionLayout';
import { useInspectionWindow } from '../InspectionWindowContext';
import { PortRow } from './PortRow';
import { USB_COUNT_LABEL } from './texts';
import { PORT_COUNT_OPTIONS, portRows } from './usbPorts';
import { useUsbPortTest } from './useUsbPortTest';
import '../../../theme/testPanel.css';
import './usbInterface.css';

const COUNT_OPTIONS = PORT_COUNT_OPTIONS.map((count) => ({ label: String(count), value: count }));

/** Plug a device into each port in turn: the test passes by itself once every port has been seen. */
export default function UsbInterfacePage() {
  const { simpleConfirm } = useInspectionWindow();
  const { totalCount, usbData, setTotalCount } = useUsbPortTest(() => simpleConfirm(true));
  const rows = useMemo(() => portRows(totalCount, usbData), [totalCount, usbData]);

  return (
    <InspectionLayout>
      <div className="kv-usb-page">
        <div className="kv-test-panel kv-usb-panel">
          <div className="kv-usb-count">
            <span className="kv-usb-count-label">{USB_COUNT_LABEL}</span>
            <div className="kv-usb-count-select">
              <Select options={COUNT_OPTIONS} value={totalCount} placeholder={USB_COUNT_LABEL} onChange={setTotalCount} />
            </div>
          </div>
          <ul className="kv-usb-ports" aria-label="USB">
            {rows.map((port) => (
              <PortRow key={port.name} port={port} />
            ))}
          </ul>
        </div>
      </div>
    </InspectionLayout>
  );
}
