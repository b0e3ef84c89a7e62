import { OSType } from '../types/enums';

/** True on a Mac whose system version (major.minor) is 10.15 or lower: no camera or microphone tests there. */
export function isOldMacSystem(osType: OSType | undefined, osVersion: string | undefined): boolean {
  if (osType !== OSType.Mac || !osVersion) return false;
  const [major, minor = 0] = osVersion.trim().split('.').map((part) => Number.parseInt(part, 10));
  if (!Number.isFinite(major)) return false;
  return major < 10 || (major === 10 && (Number.isFinite(minor) ? minor : 0) <= 15);
}

/** The notice's opening: "当前操作系统为 Mac 10.11.6". */
export function systemNoticePrefix(osType: OSType | undefined, osVersion: string | undefined): string {
  return `当前操作系统为 ${osType ?? ''} ${osVersion ?? ''}`;
}
