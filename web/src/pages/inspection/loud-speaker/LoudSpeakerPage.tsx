import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function LoudSpeakerPage() {
  return <RoutePlaceholder name="loud-speaker" />;
}
