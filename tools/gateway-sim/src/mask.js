const WEBHOOK_TOKEN = /(\/hook\/)[^/?#\s"'\\]+/gi;

/** A text fit for a log line: chat-bot webhook tokens are masked. */
export function maskSecrets(text) {
  return String(text).replace(WEBHOOK_TOKEN, '$1****');
}
