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

/** Password first, then the choice between production and UAT. */
export function EnvironmentDialog({ open, currentEnv, password, onClose, onChangeEnv }: EnvironmentDialogProps) {
  const [unlocked, setUnlocked] = useState(false);
  const [input, setInput] = useState('');
  const [error, setError] = useState<string>();
  const [choice, setChoice] = useState<Env | undefined>();

  const close = () => {
    setUnlocked(false);
    setInput('');
    setError(undefined);
    setChoice(undefined);
    onClose();
  };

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
      open={open}
      title={unlocked ? TEXTS.environment.switchTitle : TEXTS.environment.passwordTitle}
      maskClosable={false}
      onClose={close}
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
