/**
 * Draws the report number's symbols. This module holds the symbol libraries and is loaded only
 * when the report-code dialog opens (see `loadSymbols`), so they stay out of the start-up bundle.
 */
import JsBarcode from 'jsbarcode';
import QRCode from 'qrcode';

export const QR_SIZE_PX = 224;
export const BARCODE_STYLE = {
  narrowestBarPx: 2,
  heightPx: 135,
  fontSizePx: 20,
  textGapPx: 2,
} as const;

/** The QR code as an SVG document: level L, black modules on white, no quiet zone. */
export function qrCodeSvg(text: string): Promise<string> {
  return QRCode.toString(text, {
    type: 'svg',
    errorCorrectionLevel: 'L',
    margin: 0,
    width: QR_SIZE_PX,
    color: { dark: '#000000ff', light: '#ffffffff' },
  });
}

/** Draws the Code 128 bar code of the text into the SVG element, the text below the bars. */
export function drawBarcode(target: SVGSVGElement, text: string): void {
  JsBarcode(target, text, {
    format: 'CODE128',
    width: BARCODE_STYLE.narrowestBarPx,
    height: BARCODE_STYLE.heightPx,
    margin: 0,
    displayValue: true,
    font: 'monospace',
    fontSize: BARCODE_STYLE.fontSizePx,
    textMargin: BARCODE_STYLE.textGapPx,
    background: '#ffffff',
    lineColor: '#000000',
  });
}
