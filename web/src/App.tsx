import { useEffect, useState } from 'react';
import { useLocation, useRoutes } from 'react-router-dom';
import { GlobalProvider, useGlobalContext } from './context/GlobalContext';
import { startWindow } from './context/startup';
import { routeObjects } from './router/routes';
import './App.css';

export const UNSUPPORTED_OS_TEXT = '暂不支持当前操作系统';

function RoutedPage() {
  return useRoutes(routeObjects);
}

/** Shows nothing until start-up is done, then the route page or the unsupported-system text. */
function WindowFrame() {
  const { initGlobalData, osType } = useGlobalContext();
  const { pathname } = useLocation();
  const [ready, setReady] = useState(false);

  useEffect(() => {
    let cancelled = false;
    void startWindow(pathname, initGlobalData).then(() => {
      if (!cancelled) setReady(true);
    });
    return () => {
      cancelled = true;
    };
    // Start-up runs once per page life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  if (!ready) return null;
  if (!osType) return <div className="kv-unsupported-os">{UNSUPPORTED_OS_TEXT}</div>;
  return <RoutedPage />;
}

export function App() {
  return (
    <GlobalProvider>
      <WindowFrame />
    </GlobalProvider>
  );
}
