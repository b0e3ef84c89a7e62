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

  // A full download ("auto") makes WebKit's player ask the blob for an empty range at its end,
  // which now and then fails the clip with media error 4; the player streams instead.
  it('does not ask the media element to download the whole sound ahead', () => {
    stubMedia();
    const { container } = render(<SoundPlayer src="blob:clip" />);
    expect(container.querySelector('audio')?.preload).toBe('metadata');
  });
});
