/** Small helpers over node:http requests and replies. */

export const MAX_BODY_BYTES = 64 * 1024 * 1024;

export function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new Error('request body too large'));
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on('end', () => resolve(Buffer.concat(chunks)));
    request.on('error', reject);
  });
}

/** The body as JSON; `undefined` for an empty body; throws on text that does not parse. */
export function parseJsonBody(buffer) {
  const text = buffer.toString('utf8');
  if (text.trim() === '') return undefined;
  return JSON.parse(text);
}

export function send(response, status, body, headers = {}) {
  const payload = Buffer.isBuffer(body) ? body : Buffer.from(body ?? '', 'utf8');
  response.writeHead(status, { 'Content-Length': payload.length, ...headers });
  response.end(payload);
}

export function sendJson(response, status, value, headers = {}) {
  send(response, status, JSON.stringify(value), { 'Content-Type': 'application/json; charset=utf-8', ...headers });
}

/** The gateway's envelope. */
export function envelope(code, data, resultMessage = '') {
  return data === undefined ? { code, resultMessage } : { code, resultMessage, data };
}

export const CORS_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, OPTIONS',
  'Access-Control-Allow-Headers': '*',
  'Access-Control-Max-Age': '600',
};

export function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}
