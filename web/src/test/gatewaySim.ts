import { spawn, type ChildProcess } from 'node:child_process';
import { resolve } from 'node:path';

// Tests run from web/ (the Vite root).
const MAIN = resolve(process.cwd(), '..', 'tools', 'gateway-sim', 'src', 'main.js');

export interface RunningSim {
  baseUrl: string;
  /** Calls the stand-in's test API. */
  api<T = unknown>(path: string, body?: unknown): Promise<T>;
  stop(): Promise<void>;
}

/** Starts the stand-in as its own process on a free port. */
export function startGatewaySim(): Promise<RunningSim> {
  const child: ChildProcess = spawn(process.execPath, [MAIN, '--port', '0', '--quiet'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let output = '';
    child.once('exit', (code) => reject(new Error(`gateway-sim exited with ${code}: ${output}`)));
    child.stdout?.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(output);
      if (!match) return;
      const baseUrl = match[1];
      resolve({
        baseUrl,
        api: async (path, body) => {
          const { request } = await import('node:http');
          return new Promise((done, fail) => {
            const outgoing = request(`${baseUrl}/__sim${path}`, { method: body === undefined ? 'GET' : 'POST' }, (reply) => {
              let text = '';
              reply.on('data', (part: Buffer) => (text += part.toString()));
              reply.on('end', () => done(JSON.parse(text)));
            });
            outgoing.on('error', fail);
            outgoing.end(body === undefined ? undefined : JSON.stringify(body));
          });
        },
        stop: () =>
          new Promise((done) => {
            child.removeAllListeners('exit');
            child.once('exit', () => done());
            child.kill('SIGTERM');
          }),
      });
    });
  });
}
