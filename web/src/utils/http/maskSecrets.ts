const WEBHOOK_TOKEN = /\/hook\/([^/?#\s"'\\`]+)/gi;
// "accessKeyId":"…", also inside a JSON text quoted once more (\"policy\":\"…\").
const CREDENTIAL_MEMBER = /(\\?"(?:OSS)?(?:accessKeyId|policy|signature|securityToken)\\?"\s*:\s*\\?")[^"\\]+/gi;
const CREDENTIAL_PARAMETER = /([?&](?:OSSAccessKeyId|accessKeyId|policy|signature|security-token)=)[^&#\s"'\\]+/gi;
const MASK = '****';

/** The text with every %XX escape decoded, and where each decoded character starts in the original. */
function percentDecoded(text: string): { decoded: string; origin: number[] } {
  let decoded = '';
  const origin: number[] = [];
  for (let i = 0; i < text.length; i += 1) {
    origin.push(i);
    const escape = text.slice(i + 1, i + 3);
    if (text[i] === '%' && /^[0-9a-f]{2}$/i.test(escape)) {
      decoded += String.fromCharCode(parseInt(escape, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  origin.push(text.length);
  return { decoded, origin };
}

/** Webhook tokens are found in the decoded text ("/%68ook/<token>" is "/hook/<token>" to the server). */
function maskWebhookTokens(text: string): string {
  const { decoded, origin } = percentDecoded(text);
  let masked = '';
  let copied = 0;
  for (const match of decoded.matchAll(WEBHOOK_TOKEN)) {
    const to = (match.index ?? 0) + match[0].length;
    const from = to - match[1].length;
    masked += text.slice(copied, origin[from]) + MASK;
    copied = origin[to];
  }
  return masked + text.slice(copied);
}

/**
 * A text fit for a log line: every chat-bot webhook token in it is masked (also in a
 * percent-encoded path), and so is the signed upload credential of object storage (the
 * accessKeyId, policy and signature of a post policy). The back end masks its lines the same way.
 */
export function maskSecrets(text: string): string {
  return maskWebhookTokens(text)
    .replace(CREDENTIAL_MEMBER, `$1${MASK}`)
    .replace(CREDENTIAL_PARAMETER, `$1${MASK}`);
}
