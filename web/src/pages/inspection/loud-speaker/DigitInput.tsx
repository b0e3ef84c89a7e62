import { useState, type KeyboardEvent } from 'react';
import { Input } from '../../../components';
import { WarningIcon } from '../../../components/icons';
import { digitClipPath, normaliseDigitInput, pickDigit, type SpeakerChannel } from './digits';
import { SpeakerTexts } from './texts';
import { useDigitLoop } from './useDigitLoop';

export interface DigitInputProps {
  channel: SpeakerChannel;
  context?: AudioContext;
  /** The mismatch text while a wrong digit waits (from the speaker test's hook). */
  error?: string;
  /** Enter released: what is stored and the digit played. */
  onEnter: (stored: string, digit: string) => void;
}

/**
 * A new random digit said in a loop on the channel; the inspector types it and releases
 * Enter. What follows (the next step, or the mismatch text and the failure) is the hook's.
 */
export function DigitInput({ channel, context, error, onEnter }: DigitInputProps) {
  const [digit] = useState(() => pickDigit());
  const [stored, setStored] = useState('');
  const clip = digitClipPath(digit, channel);
  useDigitLoop(context, clip, channel);

  const onKeyUp = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') onEnter(stored, digit);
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
