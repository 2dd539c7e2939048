import { defineConfig } from 'vitest/config';

// The page is embedded whole into the native program, which serves it from
// its own origin; the output goes to the repository's dist/ folder.
export default defineConfig({
  root: '.',
  base: '/',
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
  },
  server: { port: 1420, strictPort: true },
  test: { environment: 'jsdom', include: ['tests/**/*.test.ts?(x)'] },
});
