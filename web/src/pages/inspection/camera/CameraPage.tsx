import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function CameraPage() {
  return <RoutePlaceholder name="camera" />;
}
