import { fileURLToPath } from 'node:url';
import { loadCatalogue } from '../src/catalogue.js';
import { createGatewaySim } from '../src/server.js';

export const CATALOGUE_PATH = fileURLToPath(new URL('../data/catalogue.json', import.meta.url));
export const WEBHOOK_TOKEN = 'test-webhook-token';

export const IDENTITY = {
  'app-id': 'hxd079794',
  'App-Version': '2.1.4',
  Platform: 'Mac',
  'user-agent': 'Dazove_Dizazodava_Mac/2.1.4/(Mac 14.5)',
  'Content-type': 'application/json',
};

/** Starts a stand-in on a free port; `lines` collects its log lines. */
export async function startSim() {
  const lines = [];
  const sim = createGatewaySim({
    catalogue: loadCatalogue(CATALOGUE_PATH),
    webhookToken: WEBHOOK_TOKEN,
    log: (line) => lines.push(line),
  });
  const baseUrl = await sim.listen(0);
  const call = async (path, { method = 'GET', body, headers = IDENTITY } = {}) => {
    const response = await fetch(`${baseUrl}${path}`, {
      method,
      headers,
      body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
    });
    const text = await response.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = undefined;
    }
    return { status: response.status, headers: response.headers, text, json };
  };
  const post = (path, body, headers) => call(path, { method: 'POST', body, headers });
  return { sim, baseUrl, lines, call, post, close: () => sim.close() };
}
