import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { isNetworkOnline, onNetworkOnline } from '../platform';
import { Env } from '../types/enums';
import type { InitialGlobalData, WifiFormValues } from '../types/global';
import type { FeedbackCardData, UploadLogExtraData } from '../types/server';
import { invokeLog } from '../utils/invokeLog';
import { sendLog as sendLogWith } from '../utils/sendLog';
import { readAndJoinWifi, readGlobalData, writeAndJoinWifi, writeEnv } from './globalData';

export interface GlobalState extends InitialGlobalData {
  wifiData?: WifiFormValues;
  isOnline: boolean;
}

export interface GlobalContextValue extends GlobalState {
  initGlobalData: () => Promise<InitialGlobalData>;
  initWifi: () => Promise<void>;
  onChangeEnv: (env: Env) => Promise<void>;
  onChangeWifiSetting: (values: WifiFormValues) => Promise<void>;
  sendLog: (logData?: UploadLogExtraData, cardData?: FeedbackCardData) => Promise<boolean>;
}

const GlobalContext = createContext<GlobalContextValue | undefined>(undefined);

export function useGlobalContext(): GlobalContextValue {
  const value = useContext(GlobalContext);
  if (!value) throw new Error('useGlobalContext outside GlobalProvider');
  return value;
}

/** Once true, the online flag stays true for the life of the window. */
function useOnlineFlag(): boolean {
  const [isOnline, setOnline] = useState(isNetworkOnline);
  useEffect(() => {
    if (isOnline) return undefined;
    return onNetworkOnline(() => setOnline(true));
  }, [isOnline]);
  return isOnline;
}

export function GlobalProvider({ children }: { children: ReactNode }) {
  const [data, setData] = useState<InitialGlobalData>({ env: Env.PROD });
  const [wifiData, setWifiData] = useState<WifiFormValues>();
  const isOnline = useOnlineFlag();
  // Reads in callbacks see the latest values without re-creating the callbacks.
  const latest = useRef(data);
  latest.current = data;

  const initGlobalData = useCallback(async () => {
    const read = await readGlobalData(latest.current.env);
    latest.current = read;
    setData(read);
    return read;
  }, []);

  const initWifi = useCallback(async () => {
    try {
      const values = await readAndJoinWifi();
      if (values) setWifiData(values);
    } catch {
      // The file's content is never logged: it holds the password.
      invokeLog.warn('initWifiData -> the Wi-Fi settings file is unreadable');
    }
  }, []);

  const onChangeEnv = useCallback(async (env: Env) => {
    await writeEnv(env);
    latest.current = { ...latest.current, env };
    setData(latest.current);
  }, []);

  const onChangeWifiSetting = useCallback(async (values: WifiFormValues) => {
    await writeAndJoinWifi(values);
    setWifiData(values);
  }, []);

  const sendLog = useCallback(
    (logData?: UploadLogExtraData, cardData?: FeedbackCardData) => sendLogWith(latest.current, logData, cardData),
    [],
  );

  const value = useMemo<GlobalContextValue>(
    () => ({ ...data, wifiData, isOnline, initGlobalData, initWifi, onChangeEnv, onChangeWifiSetting, sendLog }),
    [data, wifiData, isOnline, initGlobalData, initWifi, onChangeEnv, onChangeWifiSetting, sendLog],
  );
  return <GlobalContext.Provider value={value}>{children}</GlobalContext.Provider>;
}
