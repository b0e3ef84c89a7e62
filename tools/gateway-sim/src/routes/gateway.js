import { randomUUID } from 'node:crypto';
import { classifyGraphicsCard, findProduct, matchProducts, productProperties } from '../catalogue.js';
import { envelope, isPlainObject } from '../http-utils.js';
import { POLICY_PREFIX } from '../policy.js';
import { reportNumber, reportProblem } from '../report.js';

const NO_MATCH_CODE = 60001;
const BAD_REQUEST_CODE = 400;
const NOT_FOUND_CODE = 404;

const bad = (message) => envelope(BAD_REQUEST_CODE, undefined, message);
const isText = (value) => typeof value === 'string';

/** Gateway endpoints: each takes the parsed request and answers an envelope. */
export function gatewayRoutes({ catalogue, state, policies }) {
  return {
    'GET /opt-app-service/app/trace/get-trace-id': () => {
      const traceId = randomUUID().replaceAll('-', '');
      state.traceIds.push(traceId);
      return envelope(200, { traceId });
    },

    'GET /opt-app-service/inspection-version-info': () =>
      envelope(200, { printScreenAppCodes: catalogue.printScreenAppCodes }),

    'GET /garage-versional/apps/*': ({ pathname }) => {
      const appId = decodeURIComponent(pathname.slice('/garage-versional/apps/'.length));
      const app = catalogue.versionalApps[appId];
      return app ? envelope(200, app) : envelope(NOT_FOUND_CODE, undefined, `应用不存在: ${appId}`);
    },

    'POST /opt-app-service/inspection-model-mapping/match-by-rules': ({ body }) => {
      if (!isPlainObject(body)) return bad('请求参数错误');
      const matched = matchProducts(catalogue, body);
      if (matched.length === 1) return envelope(200, matched[0]);
      if (matched.length > 1) {
        return envelope(200, { categoryId: 0, productId: 0, productName: '', chooseProductList: matched });
      }
      const errorMessage = `未匹配到对应型号: ${body.DeviceInfo_Model ?? ''}`;
      return envelope(NO_MATCH_CODE, { errorMessage }, '未匹配到对应型号');
    },

    'POST /opt-app-service/app-property-name': ({ body }) => {
      if (!isPlainObject(body) || !Number.isInteger(body.categoryId) || !Number.isInteger(body.productId)) {
        return bad('categoryId 和 productId 必须是整数');
      }
      const product = findProduct(catalogue, body.categoryId, body.productId);
      if (!product) return envelope(NOT_FOUND_CODE, undefined, '商品不存在');
      return envelope(200, productProperties(catalogue, product));
    },

    'POST /opt-app-service/graphics-card/match': ({ body }) => {
      if (!isPlainObject(body) || !isText(body.brandCode) || !isText(body.name)) return bad('brandCode 和 name 必须是文本');
      const discrete = classifyGraphicsCard(catalogue, body.brandCode, body.name);
      if (discrete === undefined) return envelope(NOT_FOUND_CODE, undefined, '未识别的显卡');
      return envelope(200, { isDiscreteGraphics: discrete });
    },

    'POST /opt-app-service/oss/post-policy/apply': ({ body }) => {
      if (!isPlainObject(body) || body.prefix !== POLICY_PREFIX) return bad(`prefix 必须是 ${POLICY_PREFIX}`);
      return envelope(200, policies.issue());
    },

    'POST /opt-app-service/create-report': ({ body, headers }) => {
      const problem = reportProblem(body);
      if (problem) return bad(`报告参数错误: ${problem}`);
      state.reportSequence += 1;
      const reportNo = reportNumber(state.reportSequence);
      state.reports.push({ reportNo, payload: body, traceId: headers['inspection-trace-id'] });
      return envelope(200, { reportNo });
    },

    'POST /opt-app-service/frontend-log/save': ({ body }) => {
      if (!isPlainObject(body) || !isText(body.content) || !isText(body.type)) return bad('content 和 type 必须是文本');
      state.logs.push({ type: body.type, content: body.content });
      return envelope(200, null);
    },
  };
}
