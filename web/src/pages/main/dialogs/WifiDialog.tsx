import { useState } from 'react';
import { Dialog, Input } from '../../../components';
import type { WifiFormValues } from '../../../types/global';
import { TEXTS } from '../texts';
import './dialogs.css';

export interface WifiDialogProps {
  open: boolean;
  stored?: WifiFormValues;
  onClose: () => void;
  /** Stores the values and joins the network; resolves to whether they were stored. */
  onSave: (values: WifiFormValues) => Promise<boolean>;
}

type Errors = Partial<Record<keyof WifiFormValues, string>>;

/**
 * The network name and password that the station joins at every start. The inputs live only
 * while the dialog is shown: filled from the stored values when it opens, gone when it leaves.
 */
export function WifiDialog(props: WifiDialogProps) {
  return props.open ? <WifiForm {...props} /> : null;
}

function WifiForm({ stored, onClose, onSave }: WifiDialogProps) {
  const [values, setValues] = useState<WifiFormValues>(() => ({ ssid: stored?.ssid ?? '', password: stored?.password ?? '' }));
  const [errors, setErrors] = useState<Errors>({});
  const [saving, setSaving] = useState(false);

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
    const saved = await onSave(values);
    setSaving(false);
    if (saved) onClose();
  };

  const field = (key: keyof WifiFormValues) => ({
    value: values[key],
    error: errors[key],
    onChange: (event: { target: { value: string } }) => setValues((current) => ({ ...current, [key]: event.target.value })),
    onFocus: () => setErrors((current) => ({ ...current, [key]: undefined })),
  });

  return (
    <Dialog open title={TEXTS.wifi.title} onClose={onClose} onConfirm={() => void confirm()} width={420}>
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
