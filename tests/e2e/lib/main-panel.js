// The main window's information panel and item list against the model's golden for a sample
// machine (web/src/features/inspection/goldens/<machine>.panel.json).
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from './paths.js';

/** The golden of a machine: matching kind, chosen product, panel lines ({label, text}) and item names. */
export function mainGolden(machine) {
  const file = path.join(repoRoot, 'web/src/features/inspection/goldens', `${machine}.panel.json`);
  const golden = JSON.parse(fs.readFileSync(file, 'utf8'));
  const lineText = (line) =>
    line.texts.map((t) => t.text + (t.suffix ? t.suffix.text : '') + t.tags.map((tag) => tag.text).join('')).join('');
  return {
    productMatching: golden.productMatching,
    selectedProduct: golden.selectedProduct,
    lines: golden.panel.map((line) => ({ label: line.label, text: lineText(line) })),
    itemNames: golden.productMatching === 'none' ? [] : golden.items.map((item) => item.name),
  };
}

// The page also holds the report image, drawn off screen for its snapshot, with a panel and
// item names of its own: the page functions below look only outside it.

/** Page function (sent as source): the main panel's lines as {label, text}. */
export const renderedPanelLines = () =>
  [...document.querySelectorAll('[data-testid="info-panel"] .kv-info-line')]
    .filter((line) => !line.closest('[data-testid="report-image"]'))
    .map((line) => ({
      label: line.querySelector('.kv-info-label').textContent,
      text: line.querySelector('.kv-info-content').textContent,
    }));

/** Page function (sent as source): the names on the item grid's cards. */
export const renderedItemNames = () => [...document.querySelectorAll('[data-testid="item-grid"] .kv-item-name')].map((n) => n.textContent);

/**
 * Page function (sent as source): starts watching for the panel to hold exactly `lines` and
 * the page to show every item name; `window.__panelComplete` becomes a promise of
 * { at: wall-clock ms, already: whether it was complete at the first look }. The watch looks
 * after every change of the page's DOM, not on a timer: the main window stays hidden until
 * the splash hand-over, and the web view slows a hidden page's repeating timers to about one
 * tick a second after their first few, so a polling watch saw the panel up to a second late.
 */
export const watchPanelComplete = (lines, itemNames) => {
  const want = JSON.stringify(lines);
  const complete = () => {
    const shown = [...document.querySelectorAll('[data-testid="info-panel"] .kv-info-line')]
      .filter((line) => !line.closest('[data-testid="report-image"]'))
      .map((line) => ({
        label: line.querySelector('.kv-info-label').textContent,
        text: line.querySelector('.kv-info-content').textContent,
      }));
    const names = [...document.querySelectorAll('[data-testid="item-grid"] .kv-item-name')].map((n) => n.textContent);
    return JSON.stringify(shown) === want && itemNames.every((name) => names.includes(name));
  };
  window.__panelComplete = new Promise((resolve) => {
    if (complete()) return resolve({ at: Date.now(), already: true });
    const observer = new MutationObserver(() => {
      if (!complete()) return;
      observer.disconnect();
      resolve({ at: Date.now(), already: false });
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
  });
};

/** Page function (sent as source): waits up to `limitMs` for that watch; null when not reached. */
export const panelCompleteAt = (limitMs) =>
  Promise.race([window.__panelComplete, new Promise((resolve) => setTimeout(() => resolve(null), limitMs))]);
