import { useEffect, useState } from 'react';
import { errorJson } from '../../../utils/errorJson';
import { invokeLog } from '../../../utils/invokeLog';

export interface CameraStreamState {
  stream?: MediaStream;
  showError: boolean;
}

function stopVideo(stream: MediaStream): void {
  stream.getVideoTracks().forEach((track) => track.stop());
}

/** The camera's video stream while the page is shown; every video track is stopped when it is left. */
export function useCameraStream(): CameraStreamState {
  const [state, setState] = useState<CameraStreamState>({ showError: false });

  useEffect(() => {
    let active = true;
    let current: MediaStream | undefined;
    if (!navigator.mediaDevices?.getUserMedia) {
      invokeLog.error('inspection camera -> navigator.mediaDevices 不存在');
      setState({ showError: true });
      return undefined;
    }
    navigator.mediaDevices.getUserMedia({ video: true, audio: false }).then(
      (stream) => {
        if (!active) {
          stopVideo(stream);
          return;
        }
        current = stream;
        setState({ stream, showError: false });
      },
      (error: unknown) => {
        invokeLog.error(`inspection camera -> navigator.mediaDevices.getUserMedia catch error ${errorJson(error)}`);
        if (active) setState({ showError: true });
      },
    );
    return () => {
      active = false;
      if (current) stopVideo(current);
    };
  }, []);

  return state;
}
