import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { InspectionAbilityCode as Code, InspectionItemResult as Result } from '../../../types/enums';
import { ReportImage } from './ReportImage';

const row = (code: Code, name: string, isOpen: boolean, result: Result) => ({ code, name, isAuto: false, isOpen, result });

describe('ReportImage', () => {
  it('shows the header, the given panel and every row with its outcome', () => {
    render(
      <ReportImage
        productName="MacBook Pro 16"
        appVersion="2.1.4"
        panel={<div>panel copy</div>}
        now={new Date(2026, 11, 16, 15, 4, 5)}
        renderIcon={(item) => <i data-testid={`icon-${item.code}`} />}
        items={[
          row(Code.LaptopWifi, 'WIFI', true, Result.Pass),
          row(Code.LaptopKeyboard, '键盘', true, Result.UnPass),
          row(Code.LaptopCamera, '摄像头', true, Result.Unknown),
          row(Code.LaptopTouchBar, 'Touch Bar', false, Result.Pass),
        ]}
      />,
    );
    const image = screen.getByTestId('report-image');
    expect(image.querySelector('.kv-report-image-header')?.textContent).toBe(
      'MacBook Pro 16(日期：2026-12-16 15:04:05\u00a0\u00a0\u00a0\u00a0App版本: 2.1.4)',
    );
    expect(screen.getByText('panel copy')).toBeTruthy();
    const cells = [...image.querySelectorAll('.kv-report-image-item')].map((cell) => [cell.getAttribute('data-code'), cell.textContent]);
    expect(cells).toEqual([
      ['LaptopWifi', 'WIFI正常'],
      ['LaptopKeyboard', '键盘异常'],
      ['LaptopCamera', '摄像头'],
      ['LaptopTouchBar', 'Touch Bar未检测'],
    ]);
    expect(image.querySelector('[data-code="LaptopTouchBar"]')?.classList.contains('kv-report-image-item-closed')).toBe(true);
    expect(screen.getByTestId('icon-LaptopCamera')).toBeTruthy();
  });
});
