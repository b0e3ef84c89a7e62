import { Fragment } from 'react';
import { SpeakerTexts } from './texts';

function DoneMark() {
  return (
    <svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true">
      <path d="M2.5 7.5l3 3 6-7" stroke="#fff" strokeWidth="2" fill="none" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}

/** The three markers "立体声", "左声道", "右声道": active from their step on, ticked once passed. */
export function StepBar({ step }: { step: number }) {
  return (
    <ol className="kv-step-bar">
      {SpeakerTexts.stepNames.map((name, index) => {
        const number = index + 1;
        const state = step > number ? 'done' : step === number ? 'active' : 'waiting';
        return (
          <Fragment key={name}>
            {index > 0 && <li className="kv-step-line" aria-hidden="true" />}
            <li className={`kv-step kv-step-${state}`} aria-current={state === 'active' ? 'step' : undefined}>
              <span className="kv-step-circle">{state === 'done' ? <DoneMark /> : number}</span>
              <span className="kv-step-name">{name}</span>
            </li>
          </Fragment>
        );
      })}
    </ol>
  );
}
