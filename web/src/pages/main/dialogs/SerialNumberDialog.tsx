import { useEffect, useState } from 'react';
import { Dialog, Input } from '../../../components';
import { TEXTS } from '../texts';

export interface SerialNumberDialogProps {
  open: boolean;
  serialNumber?: string;
  /** Whether a serial number is a placeholder or empty. */
  isException: (serialNumber: string) => boolean;
  onSave: (serialNumber: string) => void;
  onClose: () => void;
}

/** Replaces a serial number that the machine reported as a placeholder. */
export function SerialNumberDialog({ open, serialNumber, isException, onSave, onClose }: SerialNumberDialogProps) {
  const [input, setInput] = useState('');
  const [error, setError] = useState<string>();

  useEffect(() => {
    if (open) {
      setInput(serialNumber ?? '');
      setError(undefined);
    }
  }, [open, serialNumber]);

  const confirm = () => {
    if (isException(input)) {
      setError(input ? TEXTS.serial.invalid : TEXTS.serial.placeholder);
      return;
    }
    onSave(input);
    onClose();
  };

  return (
    <Dialog open={open} title={TEXTS.serial.title} onClose={onClose} onConfirm={confirm} width={420}>
      <Input
        placeholder={TEXTS.serial.placeholder}
        value={input}
        error={error}
        onChange={(event) => setInput(event.target.value)}
        onFocus={() => setError(undefined)}
      />
    </Dialog>
  );
}
