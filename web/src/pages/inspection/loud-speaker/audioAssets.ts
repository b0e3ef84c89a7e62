/**
 * The page's sounds: its own assets, and recordings at their in-memory (blob) address.
 * WebKit's media elements cannot load from the page's own scheme, and from a blob address
 * they now and then fail to load; sounds are fetched and decoded for Web Audio instead.
 */

async function fetchSound(address: string): Promise<Response> {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: HTTP ${response.status}`);
  return response;
}

/** The sound at an asset path or a blob address, decoded; rejects when it cannot be fetched or decoded. */
export async function decodeAsset(context: BaseAudioContext, address: string): Promise<AudioBuffer> {
  const bytes = await (await fetchSound(address)).arrayBuffer();
  return context.decodeAudioData(bytes);
}
