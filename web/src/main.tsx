import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router-dom';
import { App } from './App';
import { startFirstWave } from './features/inspection/firstWave';
import { ROUTER_FUTURE } from './router/future';
import { preloadPage } from './router/routes';

// The main window's first commands go out before anything renders; the model takes their replies.
startFirstWave(window.location.pathname);
preloadPage(window.location.pathname);

// No StrictMode: its doubled effects would run a window's start-up twice in development.
createRoot(document.getElementById('root') as HTMLElement).render(
  <BrowserRouter future={ROUTER_FUTURE}>
    <App />
  </BrowserRouter>,
);
