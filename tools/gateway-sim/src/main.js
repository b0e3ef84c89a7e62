#!/usr/bin/env node
// Starts the gateway stand-in on 127.0.0.1.
//   node tools/gateway-sim/src/main.js [--port N] [--deployment dev] [--catalogue file]
// The port also comes from KELVRA_GATEWAY_PORT; by default it is the port of the
// deployment's gateway URL (18080 for dev).
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import { loadCatalogue } from './catalogue.js';
import { gatewayPort, readDeployment, webhookToken } from './deployment.js';
import { maskSecrets } from './mask.js';
import { createGatewaySim } from './server.js';

const { values } = parseArgs({
  options: {
    port: { type: 'string' },
    deployment: { type: 'string', default: process.env.KELVRA_DEPLOYMENT || 'dev' },
    catalogue: { type: 'string', default: fileURLToPath(new URL('../data/catalogue.json', import.meta.url)) },
    quiet: { type: 'boolean', default: false },
  },
});

const deployment = readDeployment(values.deployment);
const port = Number(values.port ?? process.env.KELVRA_GATEWAY_PORT ?? gatewayPort(deployment));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`gateway-sim: invalid port ${values.port ?? process.env.KELVRA_GATEWAY_PORT}`);
  process.exit(2);
}

const log = values.quiet ? null : (line) => console.log(`[gateway-sim] ${new Date().toISOString()} ${maskSecrets(line)}`);
const sim = createGatewaySim({
  catalogue: loadCatalogue(values.catalogue),
  webhookToken: webhookToken(deployment),
  log,
});
const baseUrl = await sim.listen(port);
console.log(`[gateway-sim] listening on ${baseUrl} (test API ${baseUrl}/__sim/)`);

for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => sim.close().then(() => process.exit(0)));
}
