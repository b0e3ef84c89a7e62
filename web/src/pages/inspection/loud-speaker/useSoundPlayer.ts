import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from '../../../components';
import { AudioBufferPlayer } from './AudioBufferPlayer';
import { decodeAsset } from './audioAssets';
import { SpeakerTexts } from './texts';

/** How often the shown time follows the sound while it plays. */
export const TIME_UPDATE_MS = 250;

export interface SoundPlayerState {
  /** The player's own element: a gesture on it belongs to its play button. */
  rootRef: React.RefObject<HTMLDivElement>;
  playing: boolean;
  current: number;
  duration: number;
  toggle: () => void;
}

const GESTURES = ['pointerdown', 'keydown'] as const;

/** A new audio context, or none where the engine has none to give. */
function newAudioContext(): AudioContext | undefined {
  try {
    return typeof AudioContext === 'function' ? new AudioContext() : undefined;
  } catch {
    return undefined;
  }
}

/**
 * Decodes a sound (an asset path or a blob address) and plays it from the start at once,
 * through its own audio context; the play state follows the player's play, pause and end.
 */
export function useSoundPlayer(src: string): SoundPlayerState {
  const rootRef = useRef<HTMLDivElement>(null);
  const playerRef = useRef<AudioBufferPlayer>();
  const [playing, setPlaying] = useState(false);
  const [current, setCurrent] = useState(0);
  const [duration, setDuration] = useState(Number.NaN);

  useEffect(() => {
    setPlaying(false);
    setCurrent(0);
    setDuration(Number.NaN);
    const context = newAudioContext();
    if (!context) {
      toast(SpeakerTexts.audioFaulty);
      return undefined;
    }
    let active = true;
    const player = new AudioBufferPlayer(context);
    playerRef.current = player;

    function stopWaitingForGesture() {
      GESTURES.forEach((name) => window.removeEventListener(name, playNow, true));
    }
    function playNow(event: Event) {
      stopWaitingForGesture();
      // A gesture on the player itself is its own play button's: starting here as well
      // would let that button's click pause the sound again.
      if (event.target instanceof Node && rootRef.current?.contains(event.target)) return;
      // Within the gesture the context may resume.
      player.play();
    }
    const showStopped = () => {
      setPlaying(false);
      setCurrent(player.currentTime);
    };
    player.on('play', () => {
      stopWaitingForGesture();
      setPlaying(true);
      setCurrent(player.currentTime);
    });
    player.on('pause', showStopped);
    player.on('ended', showStopped);

    decodeAsset(context, src).then(
      (buffer) => {
        if (!active) return;
        player.load(buffer);
        setDuration(player.duration);
        player.play();
        // The context is held back until the inspector's first gesture: play then.
        if (!player.playing) GESTURES.forEach((name) => window.addEventListener(name, playNow, true));
      },
      () => {
        if (active) toast(SpeakerTexts.audioFaulty);
      },
    );

    return () => {
      active = false;
      stopWaitingForGesture();
      player.dispose();
      if (playerRef.current === player) playerRef.current = undefined;
    };
  }, [src]);

  useEffect(() => {
    const player = playerRef.current;
    if (!playing || !player) return undefined;
    const timer = setInterval(() => setCurrent(player.currentTime), TIME_UPDATE_MS);
    return () => clearInterval(timer);
  }, [playing]);

  const toggle = useCallback(() => {
    const player = playerRef.current;
    if (!player) return;
    if (player.playing) player.pause();
    else player.play();
  }, []);

  return { rootRef, playing, current, duration, toggle };
}
