/**
 * Every sample machine's recorded replies through the model: the information panel as the
 * inspector sees it and the report payload, compared with the reviewed goldens beside this
 * file. The panel's lines also answer to the machine's shared golden
 * (`samples/machines/<m>/expected/report/panel-lines.json`), which the back end's copy of the
 * panel rules (`kelvra-cli report`, tests/cpp/cli_report_test.cpp) answers to as well.
 * After a back-end golden changes, regenerate with UPDATE_GOLDENS=1 and review the diff.
 */
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setupFakeBridge } from '../../test/harness';
import { OSType } from '../../types/enums';
import { buildDisplayLines } from './display/displayLines';
import { MACHINES_DIR, sampleMachineNames } from './testing/sampleMachines';
import type { DisplayLine } from './types';
import { runScriptedSession, SESSION_TIME } from './testing/scriptedSession';

const GOLDEN_DIR = join(__dirname, 'goldens');
const UPDATE = process.env.UPDATE_GOLDENS === '1';

function checkGolden(file: string, actual: unknown, directory = GOLDEN_DIR): void {
  const path = join(directory, file);
  const text = `${JSON.stringify(actual, null, 2)}\n`;
  if (UPDATE) writeFileSync(path, text);
  expect(existsSync(path), `${file} is missing: run with UPDATE_GOLDENS=1 and review it`).toBe(true);
  expect(text).toBe(readFileSync(path, 'utf8'));
}

const machines = sampleMachineNames();

/** The panel's lines as both copies of the panel rules build them: without the window's links. */
function sharedPanelLines(lines: DisplayLine[]) {
  return lines.map(({ card, label, texts }) => ({
    card,
    label,
    texts: texts.map(({ text, colour, suffix, tags }) => ({ text, colour, ...(suffix ? { suffix } : {}), tags })),
  }));
}

describe('sample machines through the model', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(SESSION_TIME);
  });
  afterEach(() => vi.useRealTimers());

  it('has sample machines to check', () => {
    expect(machines.length).toBeGreaterThan(0);
  });

  it.each(machines)('%s', async (machine) => {
    const fake = setupFakeBridge();
    const { model, built, matching } = await runScriptedSession(fake, machine);
    checkGolden(`${machine}.panel.json`, {
      machine,
      productMatching: matching,
      selectedProduct: model.info.selectedProduct,
      items: model.inspectionItems,
      count: model.inspectionCount,
      panel: buildDisplayLines(model.info, OSType.Mac),
      reportImagePanel: buildDisplayLines(model.info, OSType.Mac, { readOnly: true }).slice(0, 1),
    });
    checkGolden('panel-lines.json', sharedPanelLines(buildDisplayLines(model.info, OSType.Mac)), join(MACHINES_DIR, machine, 'expected', 'report'));
    expect(built, 'the automatic checks of the sample machines all answer').toBeDefined();
    checkGolden(`${machine}.payload.json`, built);
    expect(JSON.stringify(built)).not.toContain('null');
  });
});
