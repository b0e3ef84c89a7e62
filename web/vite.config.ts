/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { pageDeploymentSettings, readDeploymentSettings } from './deployment';

export default defineConfig({
  plugins: [react()],
  base: '/',
  define: {
    __KELVRA_DEPLOYMENT__: JSON.stringify(pageDeploymentSettings(readDeploymentSettings())),
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    chunkSizeWarningLimit: 600,
  },
  test: {
    environment: 'happy-dom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/test/setup.ts'],
    restoreMocks: true,
    // Limits for a test that never ends, not goals: a busy machine runs a test many times slower.
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
