/// <reference types="vitest/config" />
import { defineConfig } from 'vite';

export default defineConfig({
  root: 'ui',
  base: '/',
  publicDir: 'public',
  build: {
    outDir: '../build/ui',
    emptyOutDir: true,
    assetsDir: 'assets',
    target: 'es2022',
    // The host serves every file from memory; inlining fonts as data: URLs would only bloat the first load.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
  },
  // The checking engine's worker is a module of its own, served from the app like every other file.
  worker: { format: 'es' },
  oxc: {
    jsx: { runtime: 'automatic', importSource: 'preact' },
  },
  test: {
    root: '.',
    include: ['ui/**/*.test.{ts,tsx}'],
  },
});
