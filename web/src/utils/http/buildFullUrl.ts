const ABSOLUTE_URL = /^([a-z][a-z\d+\-.]*:)?\/\//i;

/** An absolute URL (scheme and "//", or "//" alone) stays as it is; a relative one gets the base in front. */
export function buildFullUrl(url: string, baseUrl: string): string {
  return ABSOLUTE_URL.test(url) ? url : `${baseUrl}${url}`;
}
