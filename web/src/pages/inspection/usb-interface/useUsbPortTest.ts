import { useEffect, useRef, useState } from 'react';
import { emit } from '../../../platform';
import { wrappedListen } from '../../../utils/wrappedInvoke';
import { isUsbTestPassed, mergeSeenDevices, type USBData } from './usbPorts';

export const USB_DATA_EVENT = 'usb_data';
export const START_USB_EVENT = 'start_usb_event';
export const STOP_USB_EVENT = 'stop_usb_event';

/** Two animation frames: the browser has painted what was committed before. */
function afterPaint(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())));
}

export interface UsbPortTestState {
  totalCount?: number;
  usbData: readonly USBData[];
  setTotalCount: (count: number) => void;
}

/**
 * Watches `usb_data` while the page is shown and passes the test (through `onPass`) once
 * the chosen number of distinct devices has been seen and the page shows them all.
 */
export function useUsbPortTest(onPass: () => Promise<void>): UsbPortTestState {
  const [totalCount, setTotalCount] = useState<number>();
  const [usbData, setUsbData] = useState<readonly USBData[]>([]);
  const [autoSubmitPass, setAutoSubmitPass] = useState(false);
  const passSent = useRef(false);
  const latestOnPass = useRef(onPass);
  latestOnPass.current = onPass;

  useEffect(() => {
    let active = true;
    let unlisten: (() => void) | undefined;
    void wrappedListen<USBData[]>(USB_DATA_EVENT, (response) => {
      if (!response?.isSucceed || !response.data) return;
      const snapshot = response.data;
      setUsbData((seen) => mergeSeenDevices(seen, snapshot));
    }).then((stop) => {
      if (!active) {
        stop();
        return;
      }
      unlisten = stop;
      void emit(START_USB_EVENT).catch(() => undefined);
    });
    return () => {
      active = false;
      void emit(STOP_USB_EVENT).catch(() => undefined);
      unlisten?.();
    };
  }, []);

  useEffect(() => {
    if (isUsbTestPassed(totalCount, usbData)) setAutoSubmitPass(true);
  }, [totalCount, usbData]);

  useEffect(() => {
    // One pass per page: later snapshots may meet the rule again.
    if (!autoSubmitPass || passSent.current) return undefined;
    let cancelled = false;
    void afterPaint().then(async () => {
      if (cancelled || passSent.current) return;
      passSent.current = true;
      await latestOnPass.current();
      setAutoSubmitPass(false);
    });
    return () => {
      cancelled = true;
    };
  }, [autoSubmitPass]);

  return { totalCount, usbData, setTotalCount };
}
