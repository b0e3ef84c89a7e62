export const APP_ID = 'hxd079794';
const PLATFORMS = new Set(['Mac', 'Windows']);
const USER_AGENT_PREFIX = 'Dazove_Dizazodava_';

/** The identity headers that are missing or wrong (node lower-cases header names). */
export function identityProblems(headers) {
  const problems = [];
  if (headers['app-id'] !== APP_ID) problems.push('app-id');
  if (!headers['app-version']) problems.push('App-Version');
  if (!PLATFORMS.has(headers.platform)) problems.push('Platform');
  const agent = headers['user-agent'] ?? '';
  if (!agent.startsWith(USER_AGENT_PREFIX) || !agent.includes(`/${headers['app-version'] ?? ''}/(`)) {
    problems.push('user-agent');
  }
  return problems;
}
