import { request } from 'node:http';
import type { HttpHandler } from '../platform/fake';
import type { HttpRequestOptions, HttpResponse } from '../platform';

/** A URL pattern of the deployment ("http://127.0.0.1:*\/*") as a regular expression. */
function patternRegex(pattern: string): RegExp {
  const escaped = pattern.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*');
  return new RegExp(`^${escaped}$`);
}

/**
 * A native-like HTTP transport for tests against the running stand-in: it refuses URLs outside
 * the allowed patterns, as the shell does, and sends requests for `fromOrigin` to `toOrigin`
 * (the stand-in's test port in place of the dev port).
 */
export function nodeHttpTransport(options: {
  allowedPatterns: string[];
  fromOrigin: string;
  toOrigin: string;
}): HttpHandler {
  const allowed = options.allowedPatterns.map(patternRegex);
  return (req: HttpRequestOptions) =>
    new Promise<HttpResponse>((resolve, reject) => {
      if (!allowed.some((pattern) => pattern.test(req.url))) {
        reject(new Error(`URL not allowed: ${req.url}`));
        return;
      }
      const url = new URL(req.url.replace(options.fromOrigin, options.toOrigin));
      for (const [key, value] of Object.entries(req.query ?? {})) url.searchParams.append(key, value);
      const body = Buffer.from(req.body ?? '', 'utf8');
      const headers = { ...req.headers, 'Content-Length': String(body.length) };
      const outgoing = request(url, { method: req.method, headers }, (reply) => {
        const chunks: Buffer[] = [];
        reply.on('data', (chunk: Buffer) => chunks.push(chunk));
        reply.on('end', () =>
          resolve({
            status: reply.statusCode ?? 0,
            headers: Object.fromEntries(Object.entries(reply.headers).map(([k, v]) => [k, String(v)])),
            body: Buffer.concat(chunks).toString('utf8'),
          }),
        );
        reply.on('error', reject);
      });
      outgoing.setTimeout((req.timeoutSeconds ?? 30) * 1000, () => outgoing.destroy(new Error('timed out')));
      outgoing.on('error', reject);
      outgoing.end(body);
    });
}
