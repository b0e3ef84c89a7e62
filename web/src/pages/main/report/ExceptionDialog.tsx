import { useState } from 'react';
import { Dialog, Input } from '../../../components';
import { WarningIcon } from '../../../components/icons';
import type { ExceptionFindings } from '../../../features/report/flow';
import { REPORT_TEXTS } from '../../../features/report/texts';
import './report.css';

const TEXTS = REPORT_TEXTS.exception;

export interface ExceptionDialogProps {
  /** The open dialog's findings; closed when absent. */
  exception?: ExceptionFindings;
  /** The serial number the input starts with. */
  serialNumber?: string;
  /** The input is marked empty. */
  inputEmpty: boolean;
  onConfirm: (text: string) => void;
  onInputFocus: () => void;
  onClose: () => void;
}

function FindingLine({ highlight, rest }: { highlight: string; rest: string }) {
  return (
    <div className="kv-report-exception-line">
      <WarningIcon />
      <span>
        {TEXTS.prefix}
        <span className="kv-report-exception-highlight">{highlight}</span>
        {rest}
      </span>
    </div>
  );
}

/**
 * "操作提示": what stops the report (a memory card, a bad serial), with the serial's input. The
 * input's text lives only while the dialog is open, so each opening starts, from its first frame,
 * at the serial number of that moment.
 */
export function ExceptionDialog(props: ExceptionDialogProps) {
  return props.exception !== undefined ? <OpenExceptionDialog {...props} exception={props.exception} /> : null;
}

function OpenExceptionDialog({
  exception,
  serialNumber,
  inputEmpty,
  onConfirm,
  onInputFocus,
  onClose,
}: ExceptionDialogProps & { exception: ExceptionFindings }) {
  const [text, setText] = useState(serialNumber ?? '');

  return (
    <Dialog
      open
      title={TEXTS.title}
      confirmText={TEXTS.confirm}
      maskClosable={false}
      onClose={onClose}
      onConfirm={() => onConfirm(text)}
    >
      {exception.isSDCardExist && <FindingLine highlight={TEXTS.sdCardHighlight} rest={TEXTS.sdCardRest} />}
      {exception.isSNException && (
        <>
          <FindingLine highlight={TEXTS.snHighlight} rest={TEXTS.snRest} />
          <div className="kv-report-exception-input">
            <Input
              placeholder={TEXTS.snPlaceholder}
              value={text}
              error={inputEmpty ? TEXTS.snPlaceholder : undefined}
              onFocus={onInputFocus}
              onChange={(event) => setText(event.target.value)}
            />
          </div>
        </>
      )}
    </Dialog>
  );
}
