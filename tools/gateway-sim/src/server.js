import { createServer } from 'node:http';
import { CORS_HEADERS, envelope, parseJsonBody, readBody, send, sendJson } from './http-utils.js';
import { identityProblems } from './identity.js';
import { maskSecrets } from './mask.js';
import { PolicyIssuer } from './policy.js';
import { createState } from './state.js';
import { FEISHU_HOOK_PATH, feishuWebhook } from './routes/feishu.js';
import { gatewayRoutes } from './routes/gateway.js';
import { OSS_PATH, ossRoutes } from './routes/oss.js';
import { TEST_API_PATH, testApi } from './routes/testApi.js';

const IDENTITY_CODE = 401;

/** The public pages that the deployment links to (download page, warranty-lookup guide). */
const STATIC_PAGES = {
  '/download': '<!doctype html><meta charset="utf-8"><title>Kelvra 下载</title><h1>Kelvra 下载</h1>',
  '/warranty-guide': '<!doctype html><meta charset="utf-8"><title>保修查询路径</title><h1>保修查询路径</h1>',
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function findGatewayRoute(routes, method, pathname) {
  const exact = routes[`${method} ${pathname}`];
  if (exact) return exact;
  const prefixed = Object.entries(routes).find(([key]) => {
    const [routeMethod, routePath] = key.split(' ');
    return routeMethod === method && routePath.endsWith('*') && pathname.startsWith(routePath.slice(0, -1));
  });
  return prefixed?.[1];
}

function bodyForRecord(rawBody) {
  try {
    return parseJsonBody(rawBody);
  } catch {
    return rawBody.toString('utf8');
  }
}

/**
 * The stand-in: gateway, object storage (`/oss`) and chat bot (`/feishu/...`) on one port.
 * Options: catalogue (loaded), webhookToken, log (line writer or null).
 */
export function createGatewaySim({ catalogue, webhookToken, log = null }) {
  const state = createState();
  let baseUrl = '';
  const ossUrl = () => `${baseUrl}${OSS_PATH}`;
  const policies = new PolicyIssuer({ ossUrl });
  const gateway = gatewayRoutes({ catalogue, state, policies });
  const oss = ossRoutes({ state, policies, ossUrl });
  const feishu = feishuWebhook({ state, webhookToken });
  const testRoutes = testApi({ state });

  /** Object-storage replies carry CORS headers, failures included, so that pages can read them. */
  async function applyFault(fault, response, pathname) {
    const cors = pathname === OSS_PATH || pathname.startsWith(`${OSS_PATH}/`) ? CORS_HEADERS : {};
    switch (fault.kind) {
      case 'delay':
        await sleep(fault.delayMs);
        return false;
      case 'fail':
        sendJson(response, 200, envelope(fault.code, undefined, fault.resultMessage), cors);
        return true;
      case 'garbage':
        send(response, 200, '<html>gateway busy</html>', { 'Content-Type': 'text/html', ...cors });
        return true;
      case 'empty':
        send(response, 200, '', cors);
        return true;
      case 'http-error':
        send(response, 502, '<html>502 Bad Gateway</html>', { 'Content-Type': 'text/html', ...cors });
        return true;
      case 'drop':
        response.socket?.destroy();
        return true;
      default:
        return false;
    }
  }

  async function handle(request, response) {
    const url = new URL(request.url ?? '/', 'http://sim.invalid');
    const { pathname } = url;
    const method = request.method ?? 'GET';
    const rawBody = await readBody(request);

    if (pathname.startsWith(TEST_API_PATH)) {
      const { status, body } = testRoutes({ method, pathname, query: url.searchParams, body: bodyForRecord(rawBody) });
      return sendJson(response, status, body);
    }

    state.requests.push({
      method,
      path: maskSecrets(pathname),
      query: Object.fromEntries(url.searchParams),
      headers: { ...request.headers },
      body: pathname.startsWith(OSS_PATH) ? `<${rawBody.length} bytes>` : bodyForRecord(rawBody),
    });

    // CORS preflights are answered by the transport layer and never take a fault.
    const fault = method === 'OPTIONS' ? undefined : state.faults.take(pathname);
    if (fault && (await applyFault(fault, response, pathname))) return undefined;

    if (pathname === OSS_PATH || pathname.startsWith(`${OSS_PATH}/`)) {
      if (method === 'OPTIONS') return send(response, 204, '', CORS_HEADERS);
      if (method === 'POST' && pathname === OSS_PATH) {
        const { status, body } = oss.upload({ rawBody, headers: request.headers });
        return sendJson(response, status, body, CORS_HEADERS);
      }
      const object = method === 'GET' ? oss.read({ pathname }) : undefined;
      if (!object) return sendJson(response, 404, { Code: 'NoSuchKey' }, CORS_HEADERS);
      return send(response, 200, object.bytes, { 'Content-Type': object.contentType, ...CORS_HEADERS });
    }

    if (method === 'GET' && STATIC_PAGES[pathname]) {
      return send(response, 200, STATIC_PAGES[pathname], { 'Content-Type': 'text/html; charset=utf-8' });
    }

    let body;
    try {
      body = parseJsonBody(rawBody);
    } catch {
      return sendJson(response, 400, envelope(400, undefined, '请求体不是合法的 JSON'));
    }

    if (method === 'POST' && pathname.startsWith(FEISHU_HOOK_PATH)) {
      return sendJson(response, 200, feishu({ pathname, body }));
    }

    const route = findGatewayRoute(gateway, method, pathname);
    if (!route) return sendJson(response, 404, envelope(404, undefined, `未知接口 ${method} ${pathname}`));
    const missing = identityProblems(request.headers);
    if (missing.length > 0) {
      return sendJson(response, 200, envelope(IDENTITY_CODE, undefined, `身份信息缺失或有误: ${missing.join(', ')}`));
    }
    return sendJson(response, 200, route({ pathname, body, headers: request.headers }));
  }

  const server = createServer((request, response) => {
    const started = Date.now();
    response.on('finish', () => {
      log?.(`${request.method} ${maskSecrets(request.url)} -> ${response.statusCode} (${Date.now() - started} ms)`);
    });
    handle(request, response).catch((error) => {
      log?.(`error in ${request.method} ${maskSecrets(request.url)}: ${maskSecrets(error.message)}`);
      if (!response.headersSent) sendJson(response, 500, envelope(500, undefined, '服务内部错误'));
      else response.destroy();
    });
  });

  return {
    server,
    state,
    /** Listens on 127.0.0.1; port 0 picks a free port. Resolves to the base URL. */
    listen(port) {
      return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
          baseUrl = `http://127.0.0.1:${server.address().port}`;
          resolve(baseUrl);
        });
      });
    },
    close() {
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
