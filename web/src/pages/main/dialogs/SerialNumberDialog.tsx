import { useState } from 'react';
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

/**
 * Replaces a serial number that the machine reported as a placeholder. The input lives only while
 * the dialog is open and starts, from its first frame, at the serial number of that moment (again
 * when that number changes while it is open).
 */
export function SerialNumberDialog(props: SerialNumberDialogProps) {
  return props.open ? <SerialNumberForm key={props.serialNumber ?? ''} {...props} /> : null;
}

function SerialNumberForm({ serialNumber, isException, onSave, onClose }: SerialNumberDialogProps) {
  const [input, setInput] = useState(serialNumber ?? '');
  const [error, setError] = useState<string>();

  const confirm = () => {
    if (isException(input)) {
      setError(input ? TEXTS.serial.invalid : TEXTS.serial.placeholder);
      return;
    }
    onSave(input);
    onClose();
  };

  return (
    <Dialog open title={TEXTS.serial.title} onClose={onClose} onConfirm={confirm} width={420}>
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
