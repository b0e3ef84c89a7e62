import { bridge } from './bridge';

/** Files under the resource folder; paths are relative to it. */
export const files = {
  exists: (path: string) => bridge().files.exists(path),
  readText: (path: string) => bridge().files.readText(path),
  readBytes: (path: string) => bridge().files.readBytes(path),
  writeText: (path: string, text: string, options?: { ownerOnly?: boolean }) =>
    bridge().files.writeText(path, text, options),
  writeBytes: (path: string, bytes: Uint8Array, options?: { ownerOnly?: boolean }) =>
    bridge().files.writeBytes(path, bytes, options),
  /** Creates the folder with its parents. */
  mkdirAll: (path: string) => bridge().files.mkdir(path, { recursive: true }),
  /** Removes the file or the folder with everything in it. */
  removeAll: (path: string) => bridge().files.remove(path, { recursive: true }),
};
