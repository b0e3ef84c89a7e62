/**
 * The ownership locks of the laptop: Activation Lock, and remote management (enrolled when
 * MDM or DEP says so: a machine assigned through DEP enrols itself again after a reset).
 */
import type { LockStatusFact } from '../types';

/** `on` is the state a buyer must have removed before taking the machine. */
export type LockState = 'on' | 'off' | 'unknown';

export interface LockStates {
  activationLock: LockState;
  remoteManagement: LockState;
}

export function lockStates(fact: LockStatusFact): LockStates {
  const activationLock: LockState =
    fact.activationLock === 'enabled' ? 'on' : fact.activationLock === 'disabled' ? 'off' : 'unknown';
  const { mdmEnrollment: mdm, depEnrollment: dep } = fact;
  const remoteManagement: LockState = mdm === 'yes' || dep === 'yes' ? 'on' : mdm === 'no' && dep === 'no' ? 'off' : 'unknown';
  return { activationLock, remoteManagement };
}

/** Locked to an owner: Activation Lock on or the machine enrolled. */
export function isLockedToOwner(fact: LockStatusFact | undefined): boolean {
  if (!fact) return false;
  const states = lockStates(fact);
  return states.activationLock === 'on' || states.remoteManagement === 'on';
}

const STATE_TEXTS = {
  activationLock: { on: '已开启', off: '已关闭', unknown: '未知' },
  remoteManagement: { on: '已注册', off: '未注册', unknown: '未知' },
} as const;

export const LOCK_NAMES = { activationLock: '激活锁', remoteManagement: '远程管理' } as const;

/** The two texts as the inspector reads them, e.g. "激活锁：已开启", each with its state. */
export function lockStatusTexts(fact: LockStatusFact): Array<{ text: string; state: LockState }> {
  const states = lockStates(fact);
  return (['activationLock', 'remoteManagement'] as const).map((lock) => ({
    text: `${LOCK_NAMES[lock]}：${STATE_TEXTS[lock][states[lock]]}`,
    state: states[lock],
  }));
}
