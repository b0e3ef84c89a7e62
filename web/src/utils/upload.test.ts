import { describe, expect, it, vi } from 'vitest';
import { publicObjectUrl, uniqueFolderName, uploadPathOf } from './upload';
import { deployment } from '../config/deployment';

describe('upload paths', () => {
  it('makes the folder name from the time and the base-36 digits of a random fraction', () => {
    expect(uniqueFolderName(1765000000123, 0.5)).toBe('1765000000123i');
    vi.spyOn(Date, 'now').mockReturnValue(1765000000123);
    const names = new Set([uniqueFolderName(), uniqueFolderName(), uniqueFolderName()]);
    expect(names.size).toBe(3);
  });

  it.each([
    ['log/output.log', 'log/F/output.log'],
    ['snapshot/snapshot-1.png', 'snapshot/F/snapshot-1.png'],
    ['inspection/a/a', 'inspection/F/a/a'],
    ['top.wav', 'F/top.wav'],
  ])('%s travels as %s', (path, expected) => {
    expect(uploadPathOf(path, 'F')).toBe(expected);
  });

  it('gives the public URL under the policy folder', () => {
    expect(publicObjectUrl('log/F/output.log')).toBe(`${deployment.ossBucketUrl}/opt-app/laptop-inspection/log/F/output.log`);
  });
});
