import { describe, expect, it } from 'vitest';
import { InspectionItemResult } from '../../types/enums';
import { headerDetails, itemOutcome } from './itemOutcome';

describe('report image texts', () => {
  it.each([
    [true, InspectionItemResult.Pass, { text: '正常', colour: 'success' }],
    [true, InspectionItemResult.UnPass, { text: '异常', colour: 'error' }],
    [true, InspectionItemResult.Unknown, undefined],
    [false, InspectionItemResult.Pass, { text: '未检测', colour: 'muted' }],
    [false, InspectionItemResult.Unknown, { text: '未检测', colour: 'muted' }],
  ])('open %s with result %s shows %j', (isOpen, result, outcome) => {
    expect(itemOutcome({ isOpen, result })).toEqual(outcome);
  });

  it('the header carries the local date and time, four non-breaking spaces and the version', () => {
    expect(headerDetails(new Date(2026, 0, 5, 9, 3, 7), '2.1.4')).toBe('(日期：2026-01-05 09:03:07\u00a0\u00a0\u00a0\u00a0App版本: 2.1.4)');
  });
});
