import { lazy, Suspense, type ComponentType, type LazyExoticComponent } from 'react';
import type { RouteObject } from 'react-router-dom';
import { WindowLabel } from '../types/enums';

export interface RouteEntry {
  path: string;
  label: WindowLabel;
  page: LazyExoticComponent<ComponentType>;
}

const loadMainPage = () => import('../pages/main/MainPage');

/** Each page is its own chunk: a window loads only the code of its route. */
export const MAIN_ROUTE: RouteEntry = {
  path: '/',
  label: WindowLabel.Main,
  page: lazy(loadMainPage),
};

/** Starts loading the main page's chunk while the window starts up (the lazy route then finds it loaded). */
export function preloadPage(pathname: string): void {
  if (pathname === MAIN_ROUTE.path) void loadMainPage().catch(() => undefined);
}

export const SCREEN_TEST_ROUTE: RouteEntry = {
  path: '/screen-test',
  label: WindowLabel.ScreenTest,
  page: lazy(() => import('../pages/screenTest/ScreenTestPage')),
};

export const INSPECTION_ROUTE: RouteEntry = {
  path: '/inspection',
  label: WindowLabel.Inspection,
  page: lazy(() => import('../pages/inspection/InspectionHost')),
};

/** Child routes of `/inspection`, relative to it. */
export const INSPECTION_CHILD_ROUTES: RouteEntry[] = [
  { path: 'touch-panel', page: lazy(() => import('../pages/inspection/touch-panel/TouchPanelPage')) },
  { path: 'camera', page: lazy(() => import('../pages/inspection/camera/CameraPage')) },
  { path: 'keyboard', page: lazy(() => import('../pages/inspection/keyboard/KeyboardPage')) },
  { path: 'touch-screen', page: lazy(() => import('../pages/inspection/touch-screen/TouchScreenPage')) },
  { path: 'loud-speaker', page: lazy(() => import('../pages/inspection/loud-speaker/LoudSpeakerPage')) },
  { path: 'usb-interface', page: lazy(() => import('../pages/inspection/usb-interface/UsbInterfacePage')) },
  { path: 'touch-bar', page: lazy(() => import('../pages/inspection/touch-bar/TouchBarPage')) },
].map((entry) => ({ ...entry, label: WindowLabel.Inspection }));

function element(entry: RouteEntry) {
  const Page = entry.page;
  return (
    <Suspense fallback={null}>
      <Page />
    </Suspense>
  );
}

export const routeObjects: RouteObject[] = [
  { path: MAIN_ROUTE.path, element: element(MAIN_ROUTE) },
  { path: SCREEN_TEST_ROUTE.path, element: element(SCREEN_TEST_ROUTE) },
  {
    path: INSPECTION_ROUTE.path,
    element: element(INSPECTION_ROUTE),
    children: INSPECTION_CHILD_ROUTES.map((entry) => ({ path: entry.path, element: element(entry) })),
  },
];
