import { useState } from 'react';
import { Dialog, showLoading, TextArea, toast } from '../../../components';
import { TEXTS } from '../texts';

export interface FeedbackDialogProps {
  open: boolean;
  onClose: () => void;
  /** Sends the feedback; resolves to whether it went through. */
  onSubmit: (text: string) => Promise<boolean>;
}

/** The inspector's problem report, sent with a screenshot of the station; its text lives only while it is shown. */
export function FeedbackDialog(props: FeedbackDialogProps) {
  return props.open ? <FeedbackForm {...props} /> : null;
}

function FeedbackForm({ onClose, onSubmit }: FeedbackDialogProps) {
  const [text, setText] = useState('');

  const confirm = async () => {
    const hide = showLoading(TEXTS.feedback.submitting);
    let sent = false;
    try {
      sent = await onSubmit(text);
    } catch {
      sent = false;
    } finally {
      hide();
    }
    if (sent) {
      toast(TEXTS.feedback.succeeded);
      onClose();
    } else {
      toast(TEXTS.feedback.failed);
    }
  };

  return (
    <Dialog open title={TEXTS.feedback.title} onClose={onClose} onConfirm={() => void confirm()} width={480}>
      <TextArea placeholder={TEXTS.feedback.placeholder} value={text} rows={6} onChange={(event) => setText(event.target.value)} />
    </Dialog>
  );
}
