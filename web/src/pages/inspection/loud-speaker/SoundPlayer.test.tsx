import { fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SoundPlayer } from './SoundPlayer';

/** A media element whose first play is refused until a gesture, as where autoplay is not allowed. */
function stubMedia() {
  let paused = true;
  let refuse = true;
  const media = HTMLMediaElement.prototype;
  vi.spyOn(media, 'paused', 'get').mockImplementation(() => paused);
  const play = vi.spyOn(media, 'play').mockImplementation(function (this: HTMLMediaElement) {
    if (refuse) {
      refuse = false;
      return Promise.reject(new DOMException('no gesture yet', 'NotAllowedError'));
    }
    paused = false;
    this.dispatchEvent(new Event('play'));
    return Promise.resolve();
  });
  vi.spyOn(media, 'pause').mockImplementation(function (this: HTMLMediaElement) {
    paused = true;
    this.dispatchEvent(new Event('pause'));
  });
  vi.spyOn(media, 'load').mockImplementation(() => undefined);
  return { play };
}

describe('sound player held back until a gesture', () => {
  afterEach(() => vi.restoreAllMocks());

  it('plays on a click of its own play button (the click does not also pause it)', async () => {
    const { play } = stubMedia();
    const { container } = render(<SoundPlayer src="blob:clip" />);
    await waitFor(() => expect(play).toHaveBeenCalledTimes(1));
    const toggle = container.querySelector('.kv-sound-toggle') as HTMLButtonElement;
    fireEvent.pointerDown(toggle);
    fireEvent.click(toggle);
    await waitFor(() => expect(toggle.getAttribute('aria-pressed')).toBe('true'));
  });

  it('plays on the first gesture elsewhere on the page', async () => {
    const { play } = stubMedia();
    const { container } = render(<SoundPlayer src="blob:clip" />);
    await waitFor(() => expect(play).toHaveBeenCalledTimes(1));
    fireEvent.keyDown(document.body, { key: 'a' });
    const toggle = container.querySelector('.kv-sound-toggle') as HTMLButtonElement;
    await waitFor(() => expect(toggle.getAttribute('aria-pressed')).toBe('true'));
  });
});

describe('sound player loading', () => {
  afterEach(() => vi.restoreAllMocks());

  // A full download ("auto", or a play() before the element is ready) makes WebKit's player ask
  // the blob for an empty range at its end, which now and then fails the clip with error 4.
  it('does not ask the media element to download the whole sound ahead, and plays only once it can', async () => {
    const { play } = stubMedia();
    // The element is not ready until the test says so (the DOM stand-in announces it at once).
    const dispatch = EventTarget.prototype.dispatchEvent;
    let ready = false;
    vi.spyOn(HTMLMediaElement.prototype, 'dispatchEvent').mockImplementation(function (this: HTMLMediaElement, event: Event) {
      return event.type === 'canplay' && !ready ? true : dispatch.call(this, event);
    });
    const { container } = render(<SoundPlayer src="blob:clip" />);
    const audio = container.querySelector('audio') as HTMLAudioElement;
    expect(audio.preload).toBe('metadata');
    await waitFor(() => expect(audio.getAttribute('src')).toBe('blob:clip'));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(play).not.toHaveBeenCalled();
    ready = true;
    audio.dispatchEvent(new Event('canplay'));
    await waitFor(() => expect(play).toHaveBeenCalledTimes(1));
  });
});
