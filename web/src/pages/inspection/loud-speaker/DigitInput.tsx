import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Input } from '../../../components';
import { WarningIcon } from '../../../components/icons';
import { digitClipPath, isDigitMatch, normaliseDigitInput, pickDigit, type SpeakerChannel } from './digits';
import { MISMATCH_DELAY_MS, SpeakerTexts } from './texts';
import { useDigitLoop } from './useDigitLoop';

export interface DigitInputProps {
  channel: SpeakerChannel;
  context?: AudioContext;
  onMatch: () => void;
  onMismatch: () => void;
}

/**
 * A new random digit said in a loop on the channel; the inspector types it and releases
 * Enter. A wrong digit shows the mismatch text and fails 500 ms later.
 */
export function DigitInput({ channel, context, onMatch, onMismatch }: DigitInputProps) {
  const [digit] = useState(() => pickDigit());
  const [stored, setStored] = useState('');
  const [error, setError] = useState<string>();
  const failTimer = useRef<number>();
  const clip = digitClipPath(digit, channel);
  useDigitLoop(context, clip, channel);

  useEffect(() => () => window.clearTimeout(failTimer.current), []);

  const onKeyUp = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter' || error !== undefined) return;
    if (isDigitMatch(stored, digit)) {
      onMatch();
      return;
    }
    setError(SpeakerTexts.digitMismatch);
    failTimer.current = window.setTimeout(onMismatch, MISMATCH_DELAY_MS);
  };

  return (
    <div className="kv-digit-input" data-channel={channel} data-clip={clip}>
      <div className="kv-digit-prompt">
        <WarningIcon size={24} />
        <span>{SpeakerTexts.digitPrompt}</span>
      </div>
      <div className="kv-digit-field">
        <Input
          autoFocus
          value={stored}
          error={error}
          placeholder={SpeakerTexts.digitPlaceholder}
          onChange={(event) => setStored(normaliseDigitInput(event.target.value))}
          onKeyUp={onKeyUp}
        />
      </div>
    </div>
  );
}
