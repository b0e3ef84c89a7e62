/**
 * The page's own sound assets. WebKit's media elements cannot load from the page's own
 * scheme, so a clip is fetched and handed to the player as a blob address, or decoded for
 * Web Audio.
 */

async function fetchAsset(path: string): Promise<Response> {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  return response;
}

/** An in-memory address of the asset; the caller revokes it. */
export async function assetBlobUrl(path: string): Promise<string> {
  const blob = await (await fetchAsset(path)).blob();
  return URL.createObjectURL(blob.type ? blob : new Blob([blob], { type: 'audio/mpeg' }));
}

export async function decodeAsset(context: AudioContext, path: string): Promise<AudioBuffer> {
  const bytes = await (await fetchAsset(path)).arrayBuffer();
  return context.decodeAudioData(bytes);
}
