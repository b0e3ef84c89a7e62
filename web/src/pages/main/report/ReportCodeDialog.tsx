import { useEffect, useRef, useState } from 'react';
import { Dialog } from '../../../components';
import { invokeLog } from '../../../utils/invokeLog';
import { errorJson } from '../../../utils/errorJson';
import { loadSymbols } from '../../../features/report/loadSymbols';
import { REPORT_TEXTS } from '../../../features/report/texts';
import './report.css';

export interface ReportCodeDialogProps {
  /** The report number; the dialog is open while it is set. */
  reportNo?: string;
  /** The QR code's text for this number. */
  qrText?: string;
  onClose: () => void;
}

/** Draws the QR code and the bar code once the symbol module has loaded. */
function useSymbols(reportNo: string | undefined, qrText: string | undefined) {
  const barcodeRef = useRef<SVGSVGElement>(null);
  const [qrSvg, setQrSvg] = useState('');
  useEffect(() => {
    setQrSvg('');
    if (!reportNo || !qrText) return undefined;
    let current = true;
    loadSymbols()
      .then(async (symbols) => {
        const svg = await symbols.qrCodeSvg(qrText);
        if (!current) return;
        setQrSvg(svg);
        if (barcodeRef.current) symbols.drawBarcode(barcodeRef.current, reportNo);
      })
      .catch((error: unknown) => invokeLog.error(`ReportCodeDialog -> symbols error: ${errorJson(error)}`));
    return () => {
      current = false;
    };
  }, [reportNo, qrText]);
  return { barcodeRef, qrSvg };
}

/** "生成报告成功": the report number as a QR code and a Code 128 bar code, at the window's right edge. */
export function ReportCodeDialog({ reportNo, qrText, onClose }: ReportCodeDialogProps) {
  const { barcodeRef, qrSvg } = useSymbols(reportNo, qrText);
  return (
    <Dialog
      open={reportNo !== undefined}
      title={<span className="kv-report-code-title">{REPORT_TEXTS.code.title}</span>}
      hideFooter
      onClose={onClose}
      width={360}
      className="kv-report-code-dialog"
      boxStyle={{ position: 'absolute', right: 20, top: 46, height: 'calc(100vh - 92px)', maxHeight: 'none' }}
    >
      <div className="kv-report-code-area">
        <div className="kv-report-code-label">{REPORT_TEXTS.code.qrArea}</div>
        {/* The SVG is drawn by the QR library from the number alone; it holds no outside markup. */}
        <div className="kv-report-qr" data-testid="report-qr" dangerouslySetInnerHTML={{ __html: qrSvg }} />
      </div>
      <div className="kv-report-code-area kv-report-barcode-area">
        <div className="kv-report-code-label">{REPORT_TEXTS.code.barcodeArea}</div>
        <svg ref={barcodeRef} className="kv-report-barcode" data-testid="report-barcode" data-value={reportNo} />
      </div>
    </Dialog>
  );
}
