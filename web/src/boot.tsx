/**
 * The page's rendering: loaded by the entry right after the main window's first commands went
 * out, so that those do not wait for React and the app to be read.
 */
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router-dom';
import { App } from './App';
import { ROUTER_FUTURE } from './router/future';
import { preloadPage } from './router/routes';
import { markStartup, STARTUP_MARKS } from './utils/startupMarks';

markStartup(STARTUP_MARKS.appLoaded);
preloadPage(window.location.pathname);

// No StrictMode: its doubled effects would run a window's start-up twice in development.
createRoot(document.getElementById('root') as HTMLElement).render(
  <BrowserRouter future={ROUTER_FUTURE}>
    <App />
  </BrowserRouter>,
);
