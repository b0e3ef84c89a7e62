import { startFirstWave } from './features/inspection/firstWave';

// The main window's first commands go out before anything else is read or rendered; the model
// takes their replies. The entry holds only them and the bridge: React and the app follow.
startFirstWave(window.location.pathname);
void import('./boot');
