import { renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeBridge } from '../../platform/fake';
import { setupFakeBridge } from '../../test/harness';
import { OSType } from '../../types/enums';
import { STARTUP_MARKS } from '../../utils/startupMarks';
import { presentMachine } from './testing/sampleMachines';

// The wave lives once per page: each case loads the modules afresh.
async function load() {
  const wave = await import('./firstWave');
  const { useLaptopInspectionInfo } = await import('./useLaptopInspectionInfo');
  return { ...wave, startModel: () => renderHook(() => useLaptopInspectionInfo(OSType.Mac)) };
}

const commandsSent = (fake: FakeBridge) => fake.invocations.map((call) => call.command).filter((c) => c !== 'set_log');

/** Holds every reply of the machine until `release` lets them go, last command first. */
function holdReplies(fake: FakeBridge) {
  const releases: Array<() => void> = [];
  for (const [command, handler] of fake.commands) {
    if (command === 'set_log') continue;
    fake.onCommand(command, (args) => new Promise((resolve) => releases.push(() => resolve(handler(args) as string))));
  }
  return async () => {
    for (const release of releases.reverse()) {
      release();
      await Promise.resolve();
    }
  };
}

beforeEach(() => {
  vi.resetModules();
  performance.clearMarks();
});

describe('the early first wave', () => {
  it('goes out in order before the model exists; the model takes the replies, arriving in any order, with their arrival times', async () => {
    const fake = presentMachine(setupFakeBridge('main'), 'intel-t2-mbp16');
    const release = holdReplies(fake);
    const { FIRST_WAVE_COMMANDS, startFirstWave, startModel } = await load();

    startFirstWave('/');
    await waitFor(() => expect(commandsSent(fake)).toEqual([...FIRST_WAVE_COMMANDS]));
    expect(performance.getEntriesByName(STARTUP_MARKS.firstWaveStarted)).toHaveLength(1);
    await release();
    await new Promise((resolve) => setTimeout(resolve, 5));
    const modelStarted = Date.now();

    const { result } = startModel();
    await waitFor(() => expect(result.current.info.autoResults).toBeDefined());
    const { info } = result.current;
    expect(commandsSent(fake)).toEqual([...FIRST_WAVE_COMMANDS]);
    expect(info.macAddress?.value).toBe('3c:22:fb:8e:41:d7');
    expect(info.cpu?.speedStr).toBe('2.3GHz');
    expect(info.disks?.list?.length).toBeGreaterThan(0);
    expect(info.supportMap).toBeDefined();
    expect(info.lockStatus).toMatchObject({ activationLock: 'disabled' });
    expect(info.device?.inspectionDt).toBeLessThan(modelStarted);
  });

  it('is taken once: a later model issues its own commands', async () => {
    const fake = presentMachine(setupFakeBridge('main'), 'intel-t2-mbp16');
    const { FIRST_WAVE_COMMANDS, startFirstWave, startModel } = await load();
    startFirstWave('/');
    const first = startModel();
    await waitFor(() => expect(first.result.current.info.autoResults).toBeDefined());
    const second = startModel();
    await waitFor(() => expect(second.result.current.info.autoResults).toBeDefined());
    expect(commandsSent(fake)).toEqual([...FIRST_WAVE_COMMANDS, ...FIRST_WAVE_COMMANDS]);
  });

  // The start-up mark tells that the main page started its wave, whatever the system.
  it.each([
    ['another window', 'inspection', '/', 'Darwin', 0],
    ['another page of the main window', 'main', '/screen-test', 'Darwin', 0],
    ['an unsupported system', 'main', '/', 'Linux', 1],
  ])('starts nothing on %s', async (_case, label, path, osType, marks) => {
    const fake = presentMachine(setupFakeBridge(label), 'intel-t2-mbp16');
    fake.factValues.osType = osType;
    const { FIRST_WAVE_COMMANDS, startFirstWave, takeFirstWave } = await load();
    startFirstWave(path);
    // Every command of a started wave decided (issued or not): nothing can go out later.
    const wave = takeFirstWave();
    if (wave) expect((await Promise.all(wave.values())).map((arrival) => arrival.reply)).toEqual(FIRST_WAVE_COMMANDS.map(() => undefined));
    expect(commandsSent(fake)).toEqual([]);
    expect(performance.getEntriesByName(STARTUP_MARKS.firstWaveStarted)).toHaveLength(marks);
  });
});
