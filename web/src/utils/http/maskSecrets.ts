const WEBHOOK_TOKEN = /(\/hook\/)[^/?#]+/i;

/** A URL fit for a log line: the chat-bot webhook's token is masked. */
export function maskSecretUrl(url: string): string {
  return url.replace(WEBHOOK_TOKEN, '$1****');
}
