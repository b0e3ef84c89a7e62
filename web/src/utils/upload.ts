import { getPolicy } from '../apis/gateway';
import { deployment } from '../config/deployment';
import { files } from '../platform';
import { OSSUploadPrefix } from '../types/enums';
import type { Policy } from '../types/server';
import { errorValue } from './errorJson';
import { http } from './http';
import { invokeLog } from './invokeLog';

/** Milliseconds in decimal followed by the base-36 digits of a random fraction. */
export function uniqueFolderName(now = Date.now(), random = Math.random()): string {
  return `${now}${random.toString(36).slice(2)}`;
}

/** The file path with its file name moved into a unique folder. */
export function uploadPathOf(filePath: string, folder: string): string {
  const fileName = filePath.split('/').pop() ?? filePath;
  return filePath.replace(fileName, `${folder}/${fileName}`);
}

export function publicObjectUrl(uploadPath: string): string {
  return `${deployment.ossBucketUrl}/opt-app/${OSSUploadPrefix}/${uploadPath}`;
}

/** The post-policy form, fields in the order object storage expects. */
export function policyForm(policy: Policy, uploadPath: string, bytes: Uint8Array): FormData {
  const form = new FormData();
  form.append('key', `${policy.dir ?? ''}/${uploadPath}`);
  form.append('dir', policy.dir ?? '');
  form.append('OSSAccessKeyId', policy.accessKeyId ?? '');
  form.append('policy', policy.policy ?? '');
  form.append('signature', policy.signature ?? '');
  form.append('callback', policy.callback ?? '');
  form.append('success_action_status', '200');
  form.append('file', new Blob([bytes as BlobPart]));
  return form;
}

async function uploadInBackground(filePath: string, uploadPath: string): Promise<void> {
  try {
    const bytes = await files.readBytes(filePath);
    const reply = await getPolicy({ silent: true });
    if (!reply?.isSucceed || !reply.data) return;
    await http.uploadOSS(reply.data.host ?? '', policyForm(reply.data, uploadPath, bytes));
  } catch (error) {
    invokeLog.error(`upload error -> ${JSON.stringify({ filePath, error: errorValue(error) })}`);
  }
}

/** Starts the upload and gives the public URL at once, with the background work to await if wanted. */
export function startUpload(filePath: string): { url: string; done: Promise<void> } {
  const uploadPath = uploadPathOf(filePath, uniqueFolderName());
  return { url: publicObjectUrl(uploadPath), done: uploadInBackground(filePath, uploadPath) };
}

/** Starts the upload of a resource-folder file and returns its public URL at once. */
export function upload(filePath: string): string {
  return startUpload(filePath).url;
}
