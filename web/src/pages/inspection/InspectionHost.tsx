import { Outlet } from 'react-router-dom';
import { InspectionWindowProvider } from './InspectionWindowContext';
import { StartDataMissingNotice } from './StartDataMissingNotice';
import { useInspectionHost } from './useInspectionHost';

/** The inspection window: blank until its start data arrives, then the test page it names. */
export default function InspectionHost() {
  const { api, startDataMissing } = useInspectionHost();
  let content = null;
  if (api.windowData) content = <Outlet />;
  else if (startDataMissing) content = <StartDataMissingNotice />;
  return <InspectionWindowProvider value={api}>{content}</InspectionWindowProvider>;
}
