/** The text of the report number's QR code: compact JSON, members in this order. */
export function reportQrText(reportNo: string): string {
  return JSON.stringify({ datasource: 'laptop', uuid: reportNo, version: '1.0' });
}
