// Where the things under test live: the repository, the build folder and the sample machines.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const buildDir = path.resolve(repoRoot, process.env.BUILD || 'build');
export const stationProgram = path.join(buildDir, 'kelvra');
export const cliProgram = path.join(buildDir, 'kelvra-cli');
/** The sample machines; KELVRA_MACHINES_DIR names copies with instant tools (scripts/instant-machines.sh). */
export const machinesDir = path.resolve(process.env.KELVRA_MACHINES_DIR || path.join(repoRoot, 'samples/machines'));
export const gatewaySimMain = path.join(repoRoot, 'tools/gateway-sim/src/main.js');
export const webPublicDir = path.join(repoRoot, 'web/public');
/** Failure screenshots and log tails go here (CI output). */
export const artifactsDir = path.resolve(process.env.KELVRA_E2E_ARTIFACTS || path.join(buildDir, 'e2e-artifacts'));
/** The gateway catalogue the inspection model's panel and payload goldens were made with. */
export const modelCatalogueFile = path.join(repoRoot, 'tests/e2e/data/model-catalogue.json');
