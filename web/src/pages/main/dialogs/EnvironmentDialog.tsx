import { useState } from 'react';
import { Dialog, Input, RadioGroup, toast } from '../../../components';
import { Env } from '../../../types/enums';
import { TEXTS } from '../texts';
import './dialogs.css';

const ENV_OPTIONS = [
  { label: TEXTS.environment.production, value: Env.PROD },
  { label: TEXTS.environment.uat, value: Env.UAT },
];

export interface EnvironmentDialogProps {
  open: boolean;
  currentEnv: Env;
  /** The deployment's environment password, compared exactly. */
  password: string;
  onClose: () => void;
  /** Stores the chosen environment; the window then starts again. */
  onChangeEnv: (env: Env) => Promise<void> | void;
}

/**
 * Password first, then the choice between production and UAT. The steps live only while the
 * dialog is shown: however it leaves the screen (closed, or replaced by another dialog), it
 * comes back at the password.
 */
export function EnvironmentDialog(props: EnvironmentDialogProps) {
  return props.open ? <EnvironmentSteps {...props} /> : null;
}

function EnvironmentSteps({ currentEnv, password, onClose, onChangeEnv }: EnvironmentDialogProps) {
  const [unlocked, setUnlocked] = useState(false);
  const [input, setInput] = useState('');
  const [error, setError] = useState<string>();
  const [choice, setChoice] = useState<Env | undefined>();

  const confirm = async () => {
    if (!unlocked) {
      if (input === password) {
        setUnlocked(true);
        setChoice(currentEnv);
      } else {
        setInput('');
        setError(TEXTS.environment.wrongPassword);
      }
      return;
    }
    if (!choice) {
      toast(TEXTS.environment.chooseFirst);
      return;
    }
    await onChangeEnv(choice);
  };

  return (
    <Dialog
      open
      title={unlocked ? TEXTS.environment.switchTitle : TEXTS.environment.passwordTitle}
      maskClosable={false}
      onClose={onClose}
      onConfirm={() => void confirm()}
      width={400}
    >
      {unlocked ? (
        <RadioGroup options={ENV_OPTIONS} value={choice} onChange={(value) => setChoice(value as Env)} />
      ) : (
        <Input
          type="password"
          placeholder={TEXTS.environment.passwordPlaceholder}
          value={input}
          error={error}
          autoFocus
          onChange={(event) => setInput(event.target.value)}
          onFocus={() => setError(undefined)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') void confirm();
          }}
        />
      )}
    </Dialog>
  );
}
