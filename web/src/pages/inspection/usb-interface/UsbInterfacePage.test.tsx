import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { envelope, setupFakeBridge } from '../../../test/harness';
import { renderTestPage } from '../../../test/renderTestPage';
import { InspectionAbilityCode } from '../../../types/enums';
import UsbInterfacePage from './UsbInterfacePage';
import { USB_COUNT_LABEL } from './texts';

const device = (n: number) => ({ id: `0x0${n}`, name: `Device ${n}` });

async function openPage() {
  const fake = setupFakeBridge('inspection');
  const view = renderTestPage(<UsbInterfacePage />, { code: InspectionAbilityCode.LaptopUsbInterface });
  await waitFor(() => expect(fake.emitted.map((e) => e.event)).toContain('start_usb_event'));
  const report = (...devices: ReturnType<typeof device>[]) =>
    act(() => fake.deliver('usb_data', envelope(200, devices)));
  return { fake, report, ...view };
}

function chooseCount(count: number) {
  fireEvent.click(screen.getByRole('combobox'));
  fireEvent.click(screen.getByRole('option', { name: String(count) }));
}

const ticked = () => screen.getAllByRole('checkbox').map((row) => `${row.textContent}:${row.getAttribute('aria-checked')}`);

/** Two animation frames: a pass the page queued behind its paint (it waits as long) has been sent. */
const afterTwoFrames = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));

describe('USB port test', () => {
  it('ticks ports in order of arrival and passes by itself at the third distinct device', async () => {
    const { report, api } = await openPage();
    let ticksAtPass: string[] = [];
    api.simpleConfirm.mockImplementation(async () => {
      ticksAtPass = ticked();
    });
    expect(screen.getByText(USB_COUNT_LABEL, { selector: '.kv-usb-count-label' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: '正常' })).toBeNull();
    report(device(1), device(2));
    report(device(2));
    chooseCount(3);
    expect(ticked()).toEqual(['USB1:true', 'USB2:true', 'USB3:false']);

    report(device(1), device(3));
    expect(ticked()).toEqual(['USB1:true', 'USB2:true', 'USB3:true']);
    await waitFor(() => expect(api.simpleConfirm).toHaveBeenCalledWith(true));
    // The one pass came with the third device, not before it.
    expect(ticksAtPass).toEqual(['USB1:true', 'USB2:true', 'USB3:true']);
    expect(api.simpleConfirm).toHaveBeenCalledTimes(1);

    // A fourth device meets the rule again at four ports; the page shows it and sends no second pass.
    report(device(4));
    chooseCount(4);
    expect(ticked()).toEqual(['USB1:true', 'USB2:true', 'USB3:true', 'USB4:true']);
    await afterTwoFrames();
    expect(api.simpleConfirm).toHaveBeenCalledTimes(1);
  });

  it('counts devices seen before the count is chosen and ignores failed or unreadable snapshots', async () => {
    const { fake, report, api } = await openPage();
    act(() => fake.deliver('usb_data', envelope(500, null, 'get_usb_info: failed')));
    act(() => fake.deliver('usb_data', 'not json'));
    report(device(5), device(6));
    chooseCount(2);
    await waitFor(() => expect(api.simpleConfirm).toHaveBeenCalledWith(true));
  });

  it('subscribes before starting the watch (the snapshot sent as the watch starts is counted) and stops it when left', async () => {
    const fake = setupFakeBridge('inspection');
    // The shell sends the devices present at once when the watch starts: a page that started the
    // watch before it listened would miss them.
    void fake.listen('start_usb_event', () => fake.deliver('usb_data', envelope(200, [device(1)])));
    const { unmount } = renderTestPage(<UsbInterfacePage />, { code: InspectionAbilityCode.LaptopUsbInterface });
    await waitFor(() => expect(fake.emitted.map((e) => e.event)).toContain('start_usb_event'));
    chooseCount(2);
    expect(ticked()).toEqual(['USB1:true', 'USB2:false']);
    unmount();
    expect(fake.emitted.map((e) => e.event)).toEqual(['start_usb_event', 'stop_usb_event']);
    fake.deliver('usb_data', envelope(200, [device(2)])); // no listener left: nothing happens
  });
});
