import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { vi } from 'vitest';
import type { InspectionWindowApi, InspectionWindowStartData } from '../../../features/protocol/types';
import { setupFakeBridge } from '../../../test/harness';
import { InspectionAbilityCode } from '../../../types/enums';
import { InspectionWindowProvider } from '../InspectionWindowContext';

/** Renders a test page inside a stand-in of the inspection window, on a fake bridge. */
export function renderTestPage(page: ReactNode, windowData: Partial<InspectionWindowStartData> = {}) {
  const fake = setupFakeBridge('inspection');
  const api: InspectionWindowApi = {
    windowData: { title: 'title', url: '/inspection/x', code: InspectionAbilityCode.LaptopKeyboard, inspectionItems: null, ...windowData },
    hasFocus: true,
    simpleConfirm: vi.fn(async () => undefined),
    sendResult: vi.fn(async () => undefined),
    sendResultOnce: vi.fn(async (build) => {
      await api.sendResult(await build());
    }),
  };
  const view = render(<InspectionWindowProvider value={api}>{page}</InspectionWindowProvider>);
  return { fake, api, view };
}
