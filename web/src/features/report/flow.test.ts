import { describe, expect, it } from 'vitest';
import { INITIAL_REPORT_FLOW, isCardPresent, step, type ReportFlowEffect, type ReportFlowEvent, type ReportFlowState } from './flow';
import { REPORT_LOGS } from './texts';

/** Runs the events from the initial state; gives the last state and every effect type in order. */
function run(events: ReportFlowEvent[], from: ReportFlowState = INITIAL_REPORT_FLOW) {
  let state = from;
  const effects: ReportFlowEffect[] = [];
  for (const event of events) {
    const next = step(state, event);
    state = next.state;
    effects.push(...next.effects);
  }
  return { state, effects, types: effects.map((effect) => effect.type) };
}

const press: ReportFlowEvent = { type: 'press' };
const onBattery: ReportFlowEvent = { type: 'chargingRead', isCharging: false };
const charging: ReportFlowEvent = { type: 'chargingRead', isCharging: true };
const clean: ReportFlowEvent = { type: 'gatesRead', cardPresent: false, snException: false };

describe('report flow: the charging gate', () => {
  it('shows the tip once per series: the first press on battery stops, the second passes', () => {
    const first = run([press, onBattery]);
    expect(first.state).toMatchObject({ phase: 'idle', chargingTipShown: true, masked: false });
    expect(first.effects).toEqual([
      { type: 'log', text: REPORT_LOGS.start },
      { type: 'showMask' },
      { type: 'freezeItems' },
      { type: 'readCharging' },
      { type: 'log', text: REPORT_LOGS.chargingTip },
      { type: 'hideMask' },
      { type: 'showChargingTip' },
    ]);
    const second = run([press, onBattery], first.state);
    expect(second.state.phase).toBe('checkingGates');
    expect(second.types).not.toContain('showChargingTip');
  });

  it.each([
    ['charging', true, 'checkingGates'],
    ['not charging', false, 'idle'],
    ['an unread state', undefined, 'idle'],
  ])('%s at the first press gives %s', (_name, isCharging, phase) => {
    expect(run([press, { type: 'chargingRead', isCharging }]).state.phase).toBe(phase);
  });

  it('a new series shows the tip again', () => {
    const tipped = run([press, onBattery]).state;
    const again = run([{ type: 'newSeries' }, press, onBattery], tipped);
    expect(again.types).toContain('showChargingTip');
  });
});

describe('report flow: the memory-card and serial gates', () => {
  it.each([
    [true, false],
    [false, true],
    [true, true],
  ])('card present %s, serial exceptional %s: the exception dialog opens without the mask', (cardPresent, snException) => {
    const { state, types } = run([press, charging, { type: 'gatesRead', cardPresent, snException }]);
    expect(state).toMatchObject({ phase: 'exception', masked: false, exception: { isSDCardExist: cardPresent, isSNException: snException } });
    expect(types.at(-1)).toBe('hideMask');
  });

  it('a clean machine requests the submission under the mask, which waits for the screen', () => {
    const requested = run([press, charging, clean]);
    expect(requested.state).toMatchObject({ phase: 'awaitingRender', masked: true });
    expect(requested.types).not.toContain('submit');
    const submitting = run([{ type: 'rendered' }], requested.state);
    expect(submitting.types).toEqual(['submit']);
  });

  it('a failed memory-card reading counts as a card present', () => {
    expect([isCardPresent(undefined), isCardPresent(false), isCardPresent(true)]).toEqual([true, true, false]);
  });
});

describe('report flow: the exception dialog', () => {
  const open = run([press, charging, { type: 'gatesRead', cardPresent: false, snException: true }]).state;

  it('an empty input is marked and nothing is read; focusing clears the mark', () => {
    const marked = run([{ type: 'exceptionConfirm', text: '' }], open);
    expect(marked.state).toMatchObject({ phase: 'exception', inputEmpty: true });
    expect(marked.effects).toEqual([]);
    expect(run([{ type: 'exceptionInputFocus' }], marked.state).state.inputEmpty).toBe(false);
  });

  it('a still exceptional text keeps it open and replaces nothing', () => {
    const { state, effects } = run(
      [{ type: 'exceptionConfirm', text: '123456' }, { type: 'exceptionRechecked', text: '123456', cardPresent: false, textException: true }],
      open,
    );
    expect(effects).toEqual([{ type: 'freezeItems' }, { type: 'recheckCard', text: '123456' }]);
    expect(state).toMatchObject({ phase: 'exception', exception: { isSDCardExist: false, isSNException: true } });
  });

  it('a plausible serial with a card still present replaces the serial and shows the card line only', () => {
    const { state, effects } = run(
      [{ type: 'exceptionConfirm', text: 'C02XL0GHJGH5' }, { type: 'exceptionRechecked', text: 'C02XL0GHJGH5', cardPresent: true, textException: false }],
      open,
    );
    expect(effects.at(-1)).toEqual({ type: 'replaceSN', serialNumber: 'C02XL0GHJGH5' });
    expect(state).toMatchObject({ phase: 'exception', exception: { isSDCardExist: true, isSNException: false } });
  });

  it('a plausible serial with no card submits without the mask', () => {
    const { state, types } = run(
      [
        { type: 'exceptionConfirm', text: 'C02XL0GHJGH5' },
        { type: 'exceptionRechecked', text: 'C02XL0GHJGH5', cardPresent: false, textException: false },
        { type: 'rendered' },
      ],
      open,
    );
    expect(state).toMatchObject({ phase: 'submitting', masked: false, exception: undefined });
    expect(types).toEqual(['freezeItems', 'recheckCard', 'replaceSN', 'submit']);
    const ended = run([{ type: 'submissionEnded', reportNo: 'R1' }], state);
    expect(ended.types).toEqual(['reportCreated']);
  });

  it('closing abandons the submission, also while the card is read again', () => {
    expect(run([{ type: 'exceptionClose' }], open).state).toMatchObject({ phase: 'idle', exception: undefined });
    const closedWhileReading = run(
      [
        { type: 'exceptionConfirm', text: 'C02XL0GHJGH5' },
        { type: 'exceptionClose' },
        { type: 'exceptionRechecked', text: 'C02XL0GHJGH5', cardPresent: false, textException: false },
      ],
      open,
    );
    expect(closedWhileReading.state.phase).toBe('idle');
    expect(closedWhileReading.types).toEqual(['freezeItems', 'recheckCard']);
  });
});

describe('report flow: the submission and the report-code dialog', () => {
  const submitting = run([press, charging, clean, { type: 'rendered' }]).state;

  it('success sets the number, marks the report created and removes the mask', () => {
    const { state, types } = run([{ type: 'submissionEnded', reportNo: 'LR1' }], submitting);
    expect(state).toMatchObject({ phase: 'idle', reportNo: 'LR1', masked: false });
    expect(types).toEqual(['reportCreated', 'hideMask']);
  });

  it.each([undefined, ''])('no number (%j) removes the mask and opens no dialog', (reportNo) => {
    const { state, types } = run([{ type: 'submissionEnded', reportNo }], submitting);
    expect(state).toMatchObject({ phase: 'idle', reportNo: undefined });
    expect(types).toEqual(['hideMask']);
  });

  it('presses are ignored while a press is being handled, then accepted again', () => {
    for (const phase of ['checkingPower', 'checkingGates', 'exception', 'awaitingRender', 'submitting'] as const) {
      expect(run([press], { ...submitting, phase }).effects).toEqual([]);
    }
    const closed = run([{ type: 'submissionEnded', reportNo: 'LR1' }, { type: 'codeDialogClose' }, press], submitting);
    expect(closed.state).toMatchObject({ phase: 'checkingPower', reportNo: undefined });
  });

  it('replies that arrive in the wrong phase change nothing', () => {
    const idle = INITIAL_REPORT_FLOW;
    for (const event of [charging, clean, { type: 'rendered' }, { type: 'submissionEnded', reportNo: 'X' }] as ReportFlowEvent[]) {
      expect(step(idle, event)).toEqual({ state: idle, effects: [] });
    }
  });
});
