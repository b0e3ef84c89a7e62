const WEBHOOK_TOKEN = /(\/hook\/)[^/?#\s"'\\]+/gi;

/** A text fit for a log line: every chat-bot webhook token in it is masked. */
export function maskSecretUrl(text: string): string {
  return text.replace(WEBHOOK_TOKEN, '$1****');
}
