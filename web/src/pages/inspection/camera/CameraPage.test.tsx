import { screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { logLines, setupFakeBridge } from '../../../test/harness';
import { renderTestPage } from '../../../test/renderTestPage';
import { InspectionAbilityCode } from '../../../types/enums';
import CameraPage from './CameraPage';

function withMediaDevices(getUserMedia?: () => Promise<MediaStream>) {
  Object.defineProperty(navigator, 'mediaDevices', {
    configurable: true,
    value: getUserMedia ? { getUserMedia: vi.fn(getUserMedia) } : undefined,
  });
}

function fakeStream() {
  const track = { stop: vi.fn() } as unknown as MediaStreamTrack;
  const stream = new MediaStream();
  stream.getVideoTracks = () => [track];
  stream.getTracks = () => [track];
  return { track, stream };
}

const open = (osVersion = '14.5') => {
  const fake = setupFakeBridge('inspection');
  fake.factValues = { ...fake.factValues, osVersion };
  return { fake, ...renderTestPage(<CameraPage />, { code: InspectionAbilityCode.LaptopCamera }) };
};

describe('camera test', () => {
  afterEach(() => withMediaDevices(undefined));

  it('shows the stream with both buttons and stops its video tracks when left', async () => {
    const { stream, track } = fakeStream();
    withMediaDevices(async () => stream);
    const { unmount } = open();
    await waitFor(() => expect(document.querySelector('video')?.dataset.streaming).toBe('true'));
    expect(screen.getByRole('button', { name: '正常' })).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    unmount();
    expect(track.stop).toHaveBeenCalled();
  });

  it.each([
    ['14.5', /1、请确保摄像硬件已启用/],
    ['10.15.7', /^当前操作系统为 Mac 10\.15\.7 , 软件暂不支持摄像头检测，请人工检测摄像头并取证$/],
  ])('on %s a refused camera shows its notice, logs the error and offers only 异常', async (version, notice) => {
    withMediaDevices(async () => {
      throw new DOMException('denied', 'NotAllowedError');
    });
    const { fake } = open(version);
    expect((await screen.findByRole('alert')).textContent).toMatch(notice);
    expect(screen.queryByRole('button', { name: '正常' })).toBeNull();
    expect(screen.getByRole('button', { name: '异常' })).toBeTruthy();
    expect(logLines(fake).some((line) => line.startsWith('error: inspection camera -> navigator.mediaDevices.getUserMedia catch error'))).toBe(true);
  });

  it('without media devices logs their absence and shows the notice', async () => {
    withMediaDevices(undefined);
    const { fake } = open();
    await screen.findByRole('alert');
    expect(logLines(fake)).toContain('error: inspection camera -> navigator.mediaDevices 不存在');
  });

  it('stops a stream granted after the page was left', async () => {
    const { stream, track } = fakeStream();
    let grant: (s: MediaStream) => void = () => undefined;
    withMediaDevices(() => new Promise((resolve) => (grant = resolve)));
    const { unmount } = open();
    await waitFor(() => expect(navigator.mediaDevices.getUserMedia).toHaveBeenCalled());
    unmount();
    grant(stream);
    await waitFor(() => expect(track.stop).toHaveBeenCalled());
  });
});
