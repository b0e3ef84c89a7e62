export type * from './bridge-types';
export { invoke, listen, emit, emitTo } from './commands';
export {
  currentWindowLabel,
  createWindow,
  closeWindow,
  showWindow,
  focusWindow,
  onWindowDestroyed,
} from './windows';
export { files } from './files';
export { httpRequest } from './http';
export { facts, openUrl } from './facts';
export { isNetworkOnline, onNetworkOnline } from './network';
