import { createHash } from 'node:crypto';
import { extname } from 'node:path';
import { parseMultipart } from '../multipart.js';
import { POLICY_DIR } from '../policy.js';

export const OSS_PATH = '/oss';
export const BUCKET = 'kelvra-sim';

const MIME_TYPES = {
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.log': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

function mimeTypeOf(key) {
  return MIME_TYPES[extname(key).toLowerCase()] ?? 'application/octet-stream';
}

function pngSize(bytes) {
  const signature = '89504e470d0a1a0a';
  if (bytes.length < 24 || bytes.subarray(0, 8).toString('hex') !== signature) return undefined;
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

function validKey(key) {
  return key.split('/').every((segment) => segment !== '' && segment !== '.' && segment !== '..');
}

const ossError = (status, code, message) => ({ status, body: { Code: code, Message: message } });

/** The object-storage endpoint: post-policy uploads and public reads. */
export function ossRoutes({ state, policies, ossUrl }) {
  return {
    upload({ rawBody, headers }) {
      let parts;
      try {
        parts = parseMultipart(rawBody, headers['content-type']);
      } catch (error) {
        return ossError(400, 'MalformedPOSTRequest', error.message);
      }
      const fileIndex = parts.findIndex((part) => part.name === 'file');
      if (fileIndex < 0) return ossError(400, 'InvalidArgument', 'the form has no file field');
      if (fileIndex !== parts.length - 1) return ossError(400, 'InvalidArgument', 'the file field must be the last field');
      const fields = Object.fromEntries(parts.slice(0, -1).map((part) => [part.name, part.data.toString('utf8')]));
      const problem = policies.formProblem(fields);
      if (problem) return ossError(403, problem.split(':')[0], problem);
      if (!validKey(fields.key)) return ossError(400, 'InvalidObjectName', 'invalid object key');
      const file = parts[fileIndex];
      const object = {
        key: fields.key,
        bytes: Buffer.from(file.data),
        contentType: mimeTypeOf(fields.key),
        fieldOrder: parts.map((part) => part.name),
        filePart: { filename: file.filename, contentType: file.contentType },
        fields,
      };
      state.objects.set(fields.key, object);
      const size = pngSize(object.bytes);
      const status = Number(fields.success_action_status) || 204;
      return {
        status,
        body: {
          callbackBody: {
            bucket: BUCKET,
            etag: createHash('md5').update(object.bytes).digest('hex').toUpperCase(),
            fullUrl: `${ossUrl()}/${fields.key}`,
            imageInfoFormat: size ? 'png' : '',
            imageInfoHeight: size?.height ?? 0,
            imageInfoWidth: size?.width ?? 0,
            mimeType: object.contentType,
            object: fields.key,
            size: object.bytes.length,
          },
        },
      };
    },

    read({ pathname }) {
      const key = decodeURIComponent(pathname.slice(OSS_PATH.length + 1));
      return state.objects.get(key);
    },
  };
}

export { POLICY_DIR };
