import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { recordToasts, setupFakeBridge } from '../../../test/harness';
import { renderTestPage } from '../../../test/renderTestPage';
import { InspectionAbilityCode } from '../../../types/enums';
import LoudSpeakerPage from './LoudSpeakerPage';
import { type PieceSource, recordToFile, startMicRecording } from './micRecording';
import { encodePcm16, readWavHeader } from './wav';

// The real engine's media (capture, decoding, playback) is exercised end to end; here the
// microphone is a recorder stand-in and the sounds do not play.
vi.mock('./micRecording', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./micRecording')>()),
  startMicRecording: vi.fn(),
}));
vi.mock('./useDigitLoop', () => ({ useDigitLoop: () => undefined }));
// The sounds are never decoded here: the players wait for them.
vi.mock('./audioAssets', () => ({ decodeAsset: vi.fn(() => new Promise(() => undefined)) }));

class FakeAudioContext {
  sampleRate = 8000;
  close = vi.fn(async () => undefined);
  resume = vi.fn(async () => undefined);
}

function recorder(samples = 800) {
  const stop = vi.fn(() => encodePcm16([new Float32Array(samples).fill(0.25), new Float32Array(samples)]));
  return { format: { channels: 2, sampleRate: 8000 }, start: vi.fn(), stop } satisfies PieceSource;
}

/** The page's recording, written by the real file writer, of a recorder stand-in. */
const recordingOf = (source: PieceSource) => async () => ({ recorder: recordToFile(source, Date.now()) });

const step = () => Number(document.querySelector('.kv-speaker-page')?.getAttribute('data-step'));
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

function enterDigit(text: string) {
  const field = screen.getByPlaceholderText('请输入你听到的数字，按回车键确认');
  fireEvent.change(field, { target: { value: text } });
  fireEvent.keyUp(field, { key: 'Enter' });
}

function open(osVersion = '14.5') {
  const fake = setupFakeBridge('inspection').onCommand('set_volume_max', '{"code":200}').onCommand('start_server', '{"code":200}');
  fake.factValues = { ...fake.factValues, osVersion };
  const view = renderTestPage(<LoudSpeakerPage />, { code: InspectionAbilityCode.LaptopLoudSpeaker });
  return { fake, ...view };
}

describe('speaker and microphone test', () => {
  beforeEach(() => {
    vi.stubGlobal('AudioContext', FakeAudioContext);
    vi.spyOn(Math, 'random').mockReturnValue(0.5); // digit "4"
    URL.createObjectURL = vi.fn(() => 'blob:recording');
    URL.revokeObjectURL = vi.fn();
  });
  afterEach(() => vi.unstubAllGlobals());

  it('passes with the played digits and sends both entries, the microphone one with its WAV file', async () => {
    const mic = recorder();
    vi.mocked(startMicRecording).mockImplementation(recordingOf(mic));
    const { fake, api } = open();
    await waitFor(() => expect(startMicRecording).toHaveBeenCalled());
    expect(fake.invocations.map((call) => call.command)).toEqual(expect.arrayContaining(['set_volume_max', 'start_server']));

    click('扬声器正常');
    expect(step()).toBe(2);
    expect(document.querySelector('.kv-digit-input')?.getAttribute('data-clip')).toBe('/audio/left/4_left.mp3');
    enterDigit(' 4 ');
    expect(step()).toBe(3);
    expect(document.querySelector('.kv-digit-input')?.getAttribute('data-clip')).toBe('/audio/right/4_right.mp3');
    enterDigit('4');
    await waitFor(() => expect(step()).toBe(4));
    expect(mic.stop).toHaveBeenCalledTimes(1);
    expect(screen.getByText('音频录制已完成，正在自动播放录音')).toBeTruthy();

    click('麦克风正常');
    await waitFor(() => expect(api.sendResult).toHaveBeenCalled());
    const [[speaker, microphone]] = api.sendResult.mock.calls[0];
    expect(speaker).toEqual({ code: 'LaptopLoudSpeaker', result: '1' });
    expect(microphone).toMatchObject({ code: 'LaptopMic', result: '1' });
    expect(microphone.micSoundFile).toMatch(/^inspection\/microphone-\d+\.wav$/);
    const wav = fake.fileStore.get(microphone.micSoundFile as string)!.bytes;
    expect(readWavHeader(wav)).toEqual({ format: 1, channels: 2, sampleRate: 8000, bitsPerSample: 16, dataBytes: 3200 });
  });

  it('a wrong digit shows the mismatch and fails the speaker 500 ms later; the microphone step follows', async () => {
    vi.mocked(startMicRecording).mockImplementation(recordingOf(recorder()));
    const { api } = open();
    await waitFor(() => expect(startMicRecording).toHaveBeenCalled());
    click('扬声器正常');
    vi.useFakeTimers();
    try {
      enterDigit('5');
      expect(screen.getByDisplayValue('输入数字与扬声器播放数字不匹配')).toBeTruthy();
      act(() => vi.advanceTimersByTime(499));
      expect(step()).toBe(2);
      await act(async () => vi.advanceTimersByTime(1));
    } finally {
      vi.useRealTimers();
    }
    await waitFor(() => expect(step()).toBe(4));
    click('麦克风异常');
    await waitFor(() => expect(api.sendResult).toHaveBeenCalled());
    expect(api.sendResult.mock.calls[0][0].map((entry) => [entry.code, entry.result])).toEqual([
      ['LaptopLoudSpeaker', '2'],
      ['LaptopMic', '2'],
    ]);
  });

  it('"扬声器异常" skips the right channel; "重新检测扬声器" records afresh and replaces the speaker entry', async () => {
    const recorders = [recorder(), recorder()];
    vi.mocked(startMicRecording)
      .mockImplementationOnce(recordingOf(recorders[0]))
      .mockImplementationOnce(recordingOf(recorders[1]));
    const { api } = open();
    await waitFor(() => expect(startMicRecording).toHaveBeenCalledTimes(1));
    click('扬声器正常');
    click('扬声器异常');
    await waitFor(() => expect(step()).toBe(4));

    click('重新检测扬声器');
    expect(step()).toBe(1);
    await waitFor(() => expect(startMicRecording).toHaveBeenCalledTimes(2));
    click('扬声器正常');
    enterDigit('4');
    enterDigit('4');
    await waitFor(() => expect(step()).toBe(4));
    expect(recorders[1].stop).toHaveBeenCalled();
    click('麦克风正常');
    await waitFor(() => expect(api.sendResult).toHaveBeenCalledTimes(1));
    expect(api.sendResult.mock.calls[0][0][0]).toEqual({ code: 'LaptopLoudSpeaker', result: '1' });
  });

  it('the speaker part ends once: a second Enter and "扬声器异常" while the recording is being stopped change nothing', async () => {
    const mic = recorder();
    vi.mocked(startMicRecording).mockImplementation(recordingOf(mic));
    const toasts = recordToasts();
    const { fake, api } = open();
    await waitFor(() => expect(startMicRecording).toHaveBeenCalled());
    // The recording's last writes wait until the test lets them go: the stop is under way.
    let releaseWrites: () => void = () => undefined;
    const writesHeld = new Promise<void>((resolve) => (releaseWrites = resolve));
    const write = fake.files.writeBytes;
    vi.spyOn(fake.files, 'writeBytes').mockImplementation(async (...args) => {
      await writesHeld;
      return write(...args);
    });
    click('扬声器正常');
    enterDigit('4');
    enterDigit('4');
    await waitFor(() => expect(mic.stop).toHaveBeenCalledTimes(1));
    enterDigit('4');
    click('扬声器异常');
    await act(async () => releaseWrites());
    await waitFor(() => expect(step()).toBe(4));

    click('麦克风正常');
    await waitFor(() => expect(api.sendResult).toHaveBeenCalledTimes(1));
    const [[speaker, microphone]] = api.sendResult.mock.calls[0];
    expect(speaker).toEqual({ code: 'LaptopLoudSpeaker', result: '1' });
    expect(microphone.micSoundFile).toMatch(/^inspection\/microphone-\d+\.wav$/);
    expect(mic.stop).toHaveBeenCalledTimes(1);
    expect(toasts).not.toContain('录音文件异常，无法播放录音');
  });

  it('on macOS 10.15 with the microphone refused only the notice shows; the microphone entry has no file', async () => {
    vi.mocked(startMicRecording).mockResolvedValue({ error: 'refused' });
    const toasts = recordToasts();
    const { api } = open('10.15.7');
    await screen.findByText('当前操作系统为 Mac 10.15.7 , 软件暂不支持 麦克风 检测，请人工检测 扬声器 与 麦克风 并取证');
    expect(screen.getAllByRole('alert')).toHaveLength(1);
    // A toast shows in an effect after the state that calls for it: waited for.
    await waitFor(() => expect(toasts).toContain('麦克风设备异常，无法录制音频'));
    click('扬声器正常');
    expect(screen.queryByPlaceholderText('请输入你听到的数字，按回车键确认')).toBeNull();
    click('扬声器异常');
    await waitFor(() => expect(screen.getByRole('button', { name: '麦克风正常' })).toBeTruthy());
    await waitFor(() => expect(toasts).toContain('录音文件异常，无法播放录音'));
    click('麦克风正常');
    await waitFor(() => expect(api.sendResult).toHaveBeenCalled());
    expect(api.sendResult.mock.calls[0][0][1]).toEqual({ code: 'LaptopMic', result: '1' });
  });
});
