import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from '../../../components';
import { assetBlobUrl } from './audioAssets';
import { SpeakerTexts } from './texts';

export interface SoundPlayerState {
  audioRef: React.RefObject<HTMLAudioElement>;
  playing: boolean;
  current: number;
  duration: number;
  toggle: () => void;
}

/**
 * Loads a sound (a blob address as it is, an asset path through a blob address) and plays
 * it from the start at once; the play state follows the media's own play and pause notices.
 */
export function useSoundPlayer(src: string): SoundPlayerState {
  const audioRef = useRef<HTMLAudioElement>(null);
  const [playing, setPlaying] = useState(false);
  const [current, setCurrent] = useState(0);
  const [duration, setDuration] = useState(Number.NaN);

  useEffect(() => {
    const audio = audioRef.current;
    if (!audio) return undefined;
    let active = true;
    const fail = () => {
      if (active) toast(SpeakerTexts.audioFaulty);
    };
    const onPlay = () => setPlaying(true);
    const onPause = () => setPlaying(false);
    const onTime = () => {
      setCurrent(audio.currentTime);
      setDuration(audio.duration);
    };
    const gestures = ['pointerdown', 'keydown'] as const;
    const playNow = (event: Event) => {
      gestures.forEach((name) => window.removeEventListener(name, playNow, true));
      // A gesture on the player itself is its own play button's: starting here as well
      // would let that button's click pause the sound again at once.
      if (event.target instanceof Node && audio.parentElement?.contains(event.target)) return;
      if (active && audio.paused) audio.play().catch(() => undefined);
    };
    const playOnFirstGesture = () => gestures.forEach((name) => window.addEventListener(name, playNow, true));
    audio.addEventListener('play', onPlay);
    audio.addEventListener('pause', onPause);
    audio.addEventListener('ended', onPause);
    audio.addEventListener('timeupdate', onTime);
    audio.addEventListener('durationchange', onTime);
    audio.addEventListener('error', fail);
    setCurrent(0);

    const load = src.startsWith('blob:') ? Promise.resolve(src) : assetBlobUrl(src);
    load.then(
      (url) => {
        if (!active) return;
        audio.src = url;
        audio.play().catch((error: unknown) => {
          if (!active || !(error instanceof DOMException)) return fail();
          // Held back until the inspector's first gesture: play then.
          if (error.name === 'NotAllowedError') return playOnFirstGesture();
          // A pause or a new source before playback began is no fault of the file.
          if (error.name !== 'AbortError') fail();
        });
      },
      fail,
    );

    return () => {
      active = false;
      gestures.forEach((name) => window.removeEventListener(name, playNow, true));
      audio.pause();
      audio.removeEventListener('play', onPlay);
      audio.removeEventListener('pause', onPause);
      audio.removeEventListener('ended', onPause);
      audio.removeEventListener('timeupdate', onTime);
      audio.removeEventListener('durationchange', onTime);
      audio.removeEventListener('error', fail);
      audio.removeAttribute('src');
      audio.load();
      // An address made here for an asset is released with the player.
      load.then((url) => url !== src && URL.revokeObjectURL(url)).catch(() => undefined);
    };
  }, [src]);

  const toggle = useCallback(() => {
    const audio = audioRef.current;
    if (!audio) return;
    if (audio.paused) void audio.play().catch(() => toast(SpeakerTexts.audioFaulty));
    else audio.pause();
  }, []);

  return { audioRef, playing, current, duration, toggle };
}
