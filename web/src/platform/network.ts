/** The page's network-online flag and its "online" notification. */
export function isNetworkOnline(): boolean {
  return typeof navigator === 'undefined' ? true : navigator.onLine;
}

export function onNetworkOnline(handler: () => void): () => void {
  window.addEventListener('online', handler);
  return () => window.removeEventListener('online', handler);
}
