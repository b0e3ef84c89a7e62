import { useEffect, useRef } from 'react';
import { getVersionalApp } from '../../../apis/gateway';
import { showDialog } from '../../../components';
import { deployment } from '../../../config/deployment';
import { openUrl } from '../../../platform';
import type { OSType } from '../../../types/enums';
import { invokeLog } from '../../../utils/invokeLog';
import { TEXTS } from '../texts';

export const UPDATE_DIALOG_Z_INDEX = 1000;

/** The public download page with the laptop tab selected. */
export function downloadPageUrl(base: string = deployment.downloadPageUrl): string {
  const url = new URL(base);
  url.searchParams.set('tab', 'laptop');
  return url.toString();
}

export interface VersionCheckOptions {
  isOnline: boolean;
  osType?: OSType;
  appVersion?: string;
  isLatestVersion: (current: string, target: string) => boolean;
}

/** Once online, asks for the newest station version and offers the download when this one is older. */
export function useVersionCheck({ isOnline, osType, appVersion, isLatestVersion }: VersionCheckOptions) {
  const done = useRef(false);
  useEffect(() => {
    if (!isOnline || !osType || done.current) return;
    done.current = true;
    void getVersionalApp(osType).then((reply) => {
      const target = reply?.data?.version;
      if (!target || typeof target !== 'string' || isLatestVersion(appVersion ?? '', target)) return;
      invokeLog.info('checkAppVersion -> Display app update notifications');
      showDialog({
        title: TEXTS.update.title,
        content: TEXTS.update.text,
        confirmText: TEXTS.update.confirm,
        zIndex: UPDATE_DIALOG_Z_INDEX,
        onConfirm: () => {
          void openUrl(downloadPageUrl()).catch(() => undefined);
        },
      });
    });
  }, [isOnline, osType, appVersion, isLatestVersion]);
}
