import { useEffect, useRef } from 'react';
import { Alert } from '../../../components';
import { useGlobalContext } from '../../../context/GlobalContext';
import { isOldMacSystem, systemNoticePrefix } from '../../../utils/oldMacSystem';
import { InspectionLayout } from '../InspectionLayout';
import { CAMERA_HINT_LINES, CAMERA_OLD_SYSTEM_SUFFIX } from './texts';
import { useCameraStream } from './useCameraStream';
import '../../../theme/testPanel.css';
import './camera.css';

function CameraNotice() {
  const { osType, osVersion } = useGlobalContext();
  const text = isOldMacSystem(osType, osVersion) ? (
    `${systemNoticePrefix(osType, osVersion)}${CAMERA_OLD_SYSTEM_SUFFIX}`
  ) : (
    <>
      {CAMERA_HINT_LINES[0]}
      <br />
      {CAMERA_HINT_LINES[1]}
    </>
  );
  return (
    <div className="kv-camera-notice">
      <Alert>{text}</Alert>
    </div>
  );
}

/** The camera's live picture; without a camera, a notice and only "异常". */
export default function CameraPage() {
  const { stream, showError } = useCameraStream();
  const view = useRef<HTMLVideoElement>(null);

  useEffect(() => {
    const video = view.current;
    if (!video) return;
    video.srcObject = stream ?? null;
  }, [stream]);

  return (
    <InspectionLayout showPassBtn={!showError}>
      <video ref={view} className="kv-camera-view" autoPlay muted playsInline data-streaming={Boolean(stream)} />
      {showError && <CameraNotice />}
    </InspectionLayout>
  );
}
