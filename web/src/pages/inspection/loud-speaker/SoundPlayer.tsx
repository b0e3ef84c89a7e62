import { formatPlayerTime, playerProgress, playerTotal } from './playerTime';
import { useSoundPlayer } from './useSoundPlayer';

function PlayPauseIcon({ playing }: { playing: boolean }) {
  return (
    <svg width="60" height="60" viewBox="0 0 60 60" aria-hidden="true">
      <circle cx="30" cy="30" r="30" fill="#3F8CFF" />
      {playing ? (
        <>
          <rect x="21" y="18" width="6" height="24" rx="2" fill="#fff" />
          <rect x="33" y="18" width="6" height="24" rx="2" fill="#fff" />
        </>
      ) : (
        <path d="M24 17l19 13-19 13z" fill="#fff" />
      )}
    </svg>
  );
}

export interface SoundPlayerProps {
  /** A blob address, or an asset path of the page. */
  src: string;
  /** The recording's length in seconds: the total when the sound reports no bounded duration. */
  recordSeconds?: number;
}

/** Plays its sound from the start at once; a play/pause button and a slider without seeking. */
export function SoundPlayer({ src, recordSeconds = 0 }: SoundPlayerProps) {
  const { rootRef, playing, current, duration, toggle } = useSoundPlayer(src);
  const total = playerTotal(duration, recordSeconds);
  const progress = playerProgress(current, total);

  return (
    <div ref={rootRef} className="kv-sound-player" data-src={src}>
      <button
        type="button"
        className="kv-sound-toggle"
        aria-label={playing ? '暂停' : '播放'}
        aria-pressed={playing}
        onClick={toggle}
      >
        <PlayPauseIcon playing={playing} />
      </button>
      <div className="kv-sound-track">
        <div className="kv-sound-slider" role="progressbar" aria-valuenow={Math.round(progress * 100)}>
          <div className="kv-sound-fill" style={{ width: `${progress * 100}%` }} />
          <div className="kv-sound-handle" style={{ left: `${progress * 100}%` }} />
        </div>
        <div className="kv-sound-times">
          <span>{formatPlayerTime(current)}</span>
          <span>{formatPlayerTime(total)}</span>
        </div>
      </div>
    </div>
  );
}
