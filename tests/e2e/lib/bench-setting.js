// What every benchmark tool runs the station in: a work folder, a virtual screen and the
// gateway stand-in, ended together.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startDisplay } from './display.js';
import { startGateway } from './gateway.js';

/** Starts the folder (named from `prefix`), screen and stand-in (`gatewayOptions` as startGateway's). */
export async function startBenchSetting(prefix, gatewayOptions) {
  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const screen = await startDisplay();
  const gateway = await startGateway(workDir, gatewayOptions);
  return {
    workDir,
    screen,
    gateway,
    async stop() {
      await gateway.stop();
      await screen.stop();
      fs.rmSync(workDir, { recursive: true, force: true });
    },
  };
}
