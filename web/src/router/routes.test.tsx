import { beforeEach, describe, expect, it, vi } from 'vitest';

const loaded = vi.hoisted(() => ({ mainPage: 0 }));
vi.mock('../pages/main/MainPage', () => {
  loaded.mainPage += 1;
  return { default: () => null };
});

beforeEach(() => {
  vi.resetModules();
  loaded.mainPage = 0;
});

describe('preloadPage', () => {
  it.each([
    ['/', 1],
    ['/screen-test', 0],
    ['/inspection/keyboard', 0],
  ])('on %s loads the main page chunk %i time(s) before any render', async (pathname, times) => {
    const { preloadPage } = await import('./routes');
    preloadPage(pathname);
    // Every import started so far has loaded: a chunk asked for is in, and none can come later.
    await vi.dynamicImportSettled();
    expect(loaded.mainPage).toBe(times);
  });
});
