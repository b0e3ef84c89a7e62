import { withBridge } from './bridge';
import type { WriteBytesOptions } from './bridge-types';

/** Files under the resource folder; paths are relative to it. */
export const files = {
  exists: (path: string) => withBridge((b) => b.files.exists(path)),
  readText: (path: string) => withBridge((b) => b.files.readText(path)),
  readBytes: (path: string) => withBridge((b) => b.files.readBytes(path)),
  writeText: (path: string, text: string, options?: { ownerOnly?: boolean }) =>
    withBridge((b) => b.files.writeText(path, text, options)),
  writeBytes: (path: string, bytes: Uint8Array, options?: WriteBytesOptions) =>
    withBridge((b) => b.files.writeBytes(path, bytes, options)),
  /** Creates the folder with its parents. */
  mkdirAll: (path: string) => withBridge((b) => b.files.mkdir(path, { recursive: true })),
  /** Gives a regular file a new name; rejects when that name is taken. */
  rename: (path: string, to: string) => withBridge((b) => b.files.rename(path, to)),
  /** Removes the file or the folder with everything in it. */
  removeAll: (path: string) => withBridge((b) => b.files.remove(path, { recursive: true })),
};
