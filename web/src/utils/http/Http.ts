import { httpRequest } from '../../platform';
import { toast } from '../../components/toast';
import { Env } from '../../types/enums';
import type { Gateways, RequestOption, ServerResponse } from '../../types/server';
import { errorValue } from '../errorJson';
import { invokeLog } from '../invokeLog';
import { buildFullUrl } from './buildFullUrl';
import { maskSecrets } from './maskSecrets';
import { parseReplyBody } from './parseReplyBody';

export const NETWORK_BUSY = '网络繁忙，请稍候重试！';
export const NETWORK_ERROR = '网络异常，请稍后再试';

export const DEFAULT_HEADERS: Readonly<Record<string, string>> = {
  'Content-type': 'application/json',
  'cache-control': 'no-cache',
};

/** The shared client of the gateway and the chat bot; one per window. */
export class Http {
  mode: Env = Env.PROD;
  headers: Record<string, string> = { ...DEFAULT_HEADERS };

  constructor(
    private readonly gateways: Gateways,
    /**
     * The longest wait for one request, in seconds (the platform's HTTP client counts in
     * seconds): a gateway that stops answering ends in the network-error toast instead of
     * holding the page's loading mask.
     */
    readonly timeout: number,
  ) {}

  overrideConfig(config: { mode?: Env; headers?: Record<string, string> }): void {
    if (config.mode) this.mode = config.mode;
    if (config.headers) this.addHeaders(config.headers);
  }

  addHeaders(headers: Record<string, string>): void {
    this.headers = { ...this.headers, ...headers };
  }

  get<T>(url: string, params?: Record<string, string>): Promise<ServerResponse<T> | undefined> {
    return this.request<T>({ url, method: 'GET', params });
  }

  post<T>(
    url: string,
    data?: Record<string, unknown>,
    options: Pick<RequestOption, 'passThroughAllCode' | 'whiteListCodes' | 'silent'> = {},
  ): Promise<ServerResponse<T> | undefined> {
    return this.request<T>({ url, method: 'POST', data, ...options });
  }

  async request<T>(option: RequestOption): Promise<ServerResponse<T> | undefined> {
    const url = buildFullUrl(option.url, this.gateways[this.mode] ?? '');
    const requestData = option.data ?? {};
    const logged = { url, method: option.method, requestData };
    try {
      const reply = await httpRequest({
        url,
        method: option.method,
        headers: { ...this.headers },
        ...(option.params ? { query: option.params } : {}),
        body: JSON.stringify(requestData),
        timeoutSeconds: this.timeout,
      });
      const response = parseReplyBody(reply);
      invokeLog.info(maskSecrets(`http request success -> ${JSON.stringify({ ...logged, response })}`));
      const envelope = asEnvelope<T>(response);
      const code = envelope.code;
      const passed = option.passThroughAllCode || (code !== undefined && option.whiteListCodes?.includes(code));
      if (!envelope.isSucceed && !passed && !option.silent) {
        toast(envelope.resultMessage || NETWORK_BUSY);
      }
      return envelope;
    } catch (error) {
      if (!option.silent) toast(NETWORK_ERROR);
      // The error text of the platform may quote the URL, so the whole line is masked.
      invokeLog.error(maskSecrets(`http request error -> ${JSON.stringify({ ...logged, error: errorValue(error) })}`));
      return undefined;
    }
  }

  /** Posts a multipart form (object storage); resolves to the parsed reply, rejects on failure. */
  async uploadOSS<T = unknown>(url: string, form: FormData): Promise<T> {
    const reply = await fetch(url, { method: 'POST', body: form });
    const text = await reply.text();
    if (!reply.ok) {
      throw new Error(`upload failed with HTTP ${reply.status}: ${text.slice(0, 200)}`);
    }
    return JSON.parse(text) as T;
  }
}

/** A reply that is not a JSON object counts as an envelope without `code`. */
function asEnvelope<T>(response: unknown): ServerResponse<T> {
  if (response === null || typeof response !== 'object' || Array.isArray(response)) {
    return { isSucceed: false };
  }
  const envelope = response as Omit<ServerResponse<T>, 'isSucceed'>;
  return { ...envelope, isSucceed: envelope.code === 200 };
}
