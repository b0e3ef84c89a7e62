import { createHmac, randomBytes, timingSafeEqual } from 'node:crypto';

export const POLICY_PREFIX = 'laptop-inspection';
export const POLICY_DIR = `opt-app/${POLICY_PREFIX}`;
export const ACCESS_KEY_ID = 'SIMKELVRAACCESSKEY';
const POLICY_LIFETIME_MS = 60 * 60 * 1000;
const MAX_OBJECT_BYTES = 100 * 1024 * 1024;

function sign(secret, policy) {
  return createHmac('sha1', secret).update(policy).digest('base64');
}

/** Issues object-storage post policies and checks the forms posted with them. */
export class PolicyIssuer {
  /** `ossUrl` gives the object-storage URL that forms are posted to. */
  constructor({ ossUrl, now = () => Date.now() }) {
    this.secret = randomBytes(24);
    this.ossUrl = ossUrl;
    this.now = now;
  }

  issue() {
    const expiresAt = this.now() + POLICY_LIFETIME_MS;
    const document = {
      expiration: new Date(expiresAt).toISOString(),
      conditions: [
        ['starts-with', '$key', `${POLICY_DIR}/`],
        ['content-length-range', 0, MAX_OBJECT_BYTES],
      ],
    };
    const policy = Buffer.from(JSON.stringify(document)).toString('base64');
    const callback = Buffer.from(
      JSON.stringify({ callbackUrl: `${this.ossUrl()}/callback`, callbackBodyType: 'application/json' }),
    ).toString('base64');
    return {
      accessKeyId: ACCESS_KEY_ID,
      callback,
      dir: POLICY_DIR,
      expireDt: String(expiresAt),
      host: this.ossUrl(),
      policy,
      signature: sign(this.secret, policy),
    };
  }

  /** The reason a posted form is refused, or `undefined` when it is good. */
  formProblem(fields) {
    const { OSSAccessKeyId, policy, signature, key } = fields;
    if (OSSAccessKeyId !== ACCESS_KEY_ID) return 'InvalidAccessKeyId';
    if (!policy || !signature) return 'AccessDenied: policy and signature are required';
    const expected = Buffer.from(sign(this.secret, policy));
    const given = Buffer.from(signature);
    if (expected.length !== given.length || !timingSafeEqual(expected, given)) return 'SignatureDoesNotMatch';
    const document = JSON.parse(Buffer.from(policy, 'base64').toString('utf8'));
    if (Date.parse(document.expiration) < this.now()) return 'AccessDenied: policy expired';
    const startsWith = document.conditions.find((condition) => condition[0] === 'starts-with' && condition[1] === '$key');
    if (!key || !key.startsWith(startsWith[2])) return 'AccessDenied: key outside the policy folder';
    return undefined;
  }
}
