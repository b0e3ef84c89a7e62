// The gateway stand-in (tools/gateway-sim) on the port the build's deployment settings name.
import fs from 'node:fs';
import path from 'node:path';
import { gatewaySimMain } from './paths.js';
import { scaled, sleep, startProcess, waitEnded, waitFor } from './processes.js';

/** One start of the stand-in: { proc, line } once it listens; rejects (with it ended) otherwise. */
async function startOnce(logFile, args) {
  const proc = startProcess(process.execPath, [gatewaySimMain, ...args], { logFile });
  try {
    const line = await waitFor(
      () => {
        if (!proc.running) throw waitEnded(`gateway-sim ended: ${fs.readFileSync(logFile, 'utf8').slice(-500)}`);
        return fs.readFileSync(logFile, 'utf8').match(/listening on (http:\/\/\S+)/);
      },
      { timeoutMs: 15000, what: 'the gateway stand-in' },
    );
    return { proc, line };
  } catch (e) {
    await proc.stop();
    throw e;
  }
}

/**
 * Starts the stand-in. Its port is fixed by the build's settings; another test run on the
 * same machine may hold it for a while, so a start that finds it taken is tried again
 * (for up to two minutes, stretched by the load). `catalogue` names another catalogue file.
 */
export async function startGateway(workDir, { catalogue } = {}) {
  const args = catalogue ? ['--catalogue', catalogue] : [];
  const logFile = path.join(workDir, 'gateway-sim.log');
  const giveUpAt = Date.now() + scaled(120000);
  let started;
  for (;;) {
    try {
      started = await startOnce(logFile, args);
      break;
    } catch (e) {
      if (!/EADDRINUSE/.test(e.message) || Date.now() > giveUpAt) throw e;
      await sleep(2000);
    }
  }
  const { proc, line } = started;
  const baseUrl = line[1];
  return {
    baseUrl,
    logFile,
    /** Requests the stand-in received (its test API). */
    async requests() {
      const reply = await fetch(`${baseUrl}/__sim/requests`);
      return reply.json();
    },
    stop: () => proc.stop(),
  };
}
