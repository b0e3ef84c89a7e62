import { checkSNException, checkVersionLatest, InspectionModelProvider, useInspectionModel } from '../../features/inspection';
import { useSplashHandover } from '../../hooks/useSplashHandover';
import { MainWindow } from './MainWindow';

function MainWindowOnModel() {
  const model = useInspectionModel();
  return <MainWindow model={model} checkSNException={checkSNException} checkVersionLatest={checkVersionLatest} />;
}

/** The main window: the model of the laptop under inspection, the station screen, the splash hand-over. */
export default function MainPage() {
  useSplashHandover();
  return (
    <InspectionModelProvider>
      <MainWindowOnModel />
    </InspectionModelProvider>
  );
}
