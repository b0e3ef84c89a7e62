// The gateway stand-in (tools/gateway-sim) on the port the build's deployment settings name.
import fs from 'node:fs';
import path from 'node:path';
import { gatewaySimMain } from './paths.js';
import { startProcess, waitFor } from './processes.js';

export async function startGateway(workDir) {
  const logFile = path.join(workDir, 'gateway-sim.log');
  const proc = startProcess(process.execPath, [gatewaySimMain], { logFile });
  const line = await waitFor(
    () => {
      if (!proc.running) throw new Error(`gateway-sim ended: ${fs.readFileSync(logFile, 'utf8').slice(-500)}`);
      return fs.readFileSync(logFile, 'utf8').match(/listening on (http:\/\/\S+)/);
    },
    { timeoutMs: 15000, what: 'the gateway stand-in (is its port taken?)' },
  );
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
