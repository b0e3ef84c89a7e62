import { resetState } from '../state.js';

export const TEST_API_PATH = '/__sim/';

function objectSummary(object) {
  return {
    key: object.key,
    size: object.bytes.length,
    contentType: object.contentType,
    fieldOrder: object.fieldOrder,
    filePart: object.filePart,
  };
}

/** The test-only API: what was received, and faults to inject. Answers { status, body }. */
export function testApi({ state }) {
  return ({ method, pathname, query, body }) => {
    const route = `${method} ${pathname.slice(TEST_API_PATH.length - 1)}`;
    const pathFilter = query.get('path');
    switch (route) {
      case 'GET /requests':
        return {
          status: 200,
          body: pathFilter ? state.requests.filter((request) => request.path === pathFilter) : state.requests,
        };
      case 'GET /trace-ids':
        return { status: 200, body: state.traceIds };
      case 'GET /reports':
        return { status: 200, body: state.reports };
      case 'GET /logs':
        return { status: 200, body: state.logs };
      case 'GET /cards':
        return { status: 200, body: state.cards };
      case 'GET /objects':
        return { status: 200, body: [...state.objects.values()].map(objectSummary) };
      case 'POST /faults':
        try {
          state.faults.add(body ?? {});
          return { status: 200, body: { ok: true } };
        } catch (error) {
          return { status: 400, body: { error: error.message } };
        }
      case 'POST /reset':
        resetState(state);
        return { status: 200, body: { ok: true } };
      default:
        return { status: 404, body: { error: `unknown test API route ${route}` } };
    }
  };
}
