import { render } from '@testing-library/react';
import { useEffect, useState, type ReactNode } from 'react';
import { vi } from 'vitest';
import { GlobalProvider, useGlobalContext } from '../context/GlobalContext';
import type { InspectionWindowApi, InspectionWindowStartData } from '../features/protocol/types';
import { InspectionWindowProvider } from '../pages/inspection/InspectionWindowContext';

/** Shows the page once the window's facts are read, as the window frame does. */
function WithFacts({ children }: { children: ReactNode }) {
  const { initGlobalData } = useGlobalContext();
  const [ready, setReady] = useState(false);
  useEffect(() => {
    void initGlobalData().then(() => setReady(true));
  }, [initGlobalData]);
  return ready ? <>{children}</> : null;
}

export interface TestPageWindow extends InspectionWindowApi {
  simpleConfirm: ReturnType<typeof vi.fn<(pass: boolean) => Promise<void>>>;
  sendResult: ReturnType<typeof vi.fn<InspectionWindowApi['sendResult']>>;
}

/** Renders a test page inside the inspection window's context, with recorded result calls. */
export function renderTestPage(page: ReactNode, windowData?: Partial<InspectionWindowStartData>) {
  const api: TestPageWindow = {
    windowData: windowData && ({ title: 'T 1/1', url: '/inspection', inspectionItems: null, ...windowData } as InspectionWindowStartData),
    hasFocus: true,
    simpleConfirm: vi.fn(async () => undefined),
    sendResult: vi.fn(async () => undefined),
    sendResultOnce: vi.fn(async (build) => {
      await api.sendResult(await build());
    }),
  };
  const view = render(
    <GlobalProvider>
      <WithFacts>
        <InspectionWindowProvider value={api}>{page}</InspectionWindowProvider>
      </WithFacts>
    </GlobalProvider>,
  );
  return { ...view, api };
}
