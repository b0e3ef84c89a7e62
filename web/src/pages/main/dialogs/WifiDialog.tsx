import { useEffect, useState } from 'react';
import { Dialog, Input } from '../../../components';
import type { WifiFormValues } from '../../../types/global';
import { TEXTS } from '../texts';
import './dialogs.css';

export interface WifiDialogProps {
  open: boolean;
  stored?: WifiFormValues;
  onClose: () => void;
  /** Stores the values and joins the network. */
  onSave: (values: WifiFormValues) => Promise<void>;
}

type Errors = Partial<Record<keyof WifiFormValues, string>>;

/** The network name and password that the station joins at every start. */
export function WifiDialog({ open, stored, onClose, onSave }: WifiDialogProps) {
  const [values, setValues] = useState<WifiFormValues>({ ssid: '', password: '' });
  const [errors, setErrors] = useState<Errors>({});
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (open) setValues({ ssid: stored?.ssid ?? '', password: stored?.password ?? '' });
    // Filled when the dialog opens, not while the inspector types.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const close = () => {
    setValues({ ssid: '', password: '' });
    setErrors({});
    onClose();
  };

  const confirm = async () => {
    if (saving) return;
    const missing: Errors = {};
    if (!values.ssid) missing.ssid = TEXTS.wifi.ssidPlaceholder;
    if (!values.password) missing.password = TEXTS.wifi.passwordPlaceholder;
    if (missing.ssid || missing.password) {
      setErrors(missing);
      return;
    }
    setSaving(true);
    try {
      await onSave(values);
      close();
    } finally {
      setSaving(false);
    }
  };

  const field = (key: keyof WifiFormValues) => ({
    value: values[key],
    error: errors[key],
    onChange: (event: { target: { value: string } }) => setValues((current) => ({ ...current, [key]: event.target.value })),
    onFocus: () => setErrors((current) => ({ ...current, [key]: undefined })),
  });

  return (
    <Dialog open={open} title={TEXTS.wifi.title} onClose={close} onConfirm={() => void confirm()} width={420}>
      <div className="kv-form">
        <Input label={TEXTS.wifi.ssidLabel} placeholder={TEXTS.wifi.ssidPlaceholder} {...field('ssid')} />
        <Input
          label={TEXTS.wifi.passwordLabel}
          placeholder={TEXTS.wifi.passwordPlaceholder}
          type={errors.password ? 'text' : 'password'}
          autoComplete="off"
          {...field('password')}
        />
      </div>
    </Dialog>
  );
}
