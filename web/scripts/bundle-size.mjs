#!/usr/bin/env node
// Prints the production bundle's sizes (raw and gzip) from web/dist and checks the budget:
// the JavaScript a window loads at start (the entry script and its preloaded chunks) stays
// under 250 KB gzip. Run after `npm run build`:  npm run size
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';

const DIST = new URL('../dist/', import.meta.url).pathname;
const INITIAL_JS_BUDGET = 250 * 1024;
// Chunks of rarely used code that must exist on their own and never load at window start.
const LAZY_CHUNKS = ['symbols'];

const sizeOf = (file) => {
  const bytes = readFileSync(join(DIST, file));
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

const html = readFileSync(join(DIST, 'index.html'), 'utf8');
const initial = new Set(
  [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.(?:js|css))"/g)].map((match) => match[1]),
);
const assets = readdirSync(join(DIST, 'assets')).map((name) => `assets/${name}`);

const totals = { initialJs: { raw: 0, gzip: 0 }, allJs: { raw: 0, gzip: 0 }, css: { raw: 0, gzip: 0 } };
const add = (total, size) => {
  total.raw += size.raw;
  total.gzip += size.gzip;
};
for (const file of assets.sort()) {
  const size = sizeOf(file);
  const kind = file.endsWith('.js') ? 'js' : file.endsWith('.css') ? 'css' : 'other';
  if (kind === 'js') add(totals.allJs, size);
  if (kind === 'css') add(totals.css, size);
  if (kind === 'js' && initial.has(file)) add(totals.initialJs, size);
  console.log(`${initial.has(file) ? '*' : ' '} ${file.padEnd(44)} ${kb(size.raw).padStart(10)}  gzip ${kb(size.gzip).padStart(9)}`);
}
console.log('(* = loaded at window start)');
for (const [name, total] of Object.entries(totals)) {
  console.log(`${name.padEnd(10)} raw ${kb(total.raw).padStart(10)}  gzip ${kb(total.gzip).padStart(9)}`);
}
let failed = false;
for (const name of LAZY_CHUNKS) {
  const chunks = assets.filter((file) => new RegExp(`^assets/${name}-[^/]+\\.js$`).test(file));
  if (chunks.length === 0) {
    console.error(`no chunk of its own for ${name}`);
    failed = true;
  }
  for (const file of chunks.filter((chunk) => initial.has(chunk))) {
    console.error(`${file} is loaded at window start`);
    failed = true;
  }
}
if (totals.initialJs.gzip > INITIAL_JS_BUDGET) {
  console.error(`initial JavaScript ${kb(totals.initialJs.gzip)} gzip exceeds the budget of ${kb(INITIAL_JS_BUDGET)}`);
  failed = true;
}
if (failed) process.exit(1);
