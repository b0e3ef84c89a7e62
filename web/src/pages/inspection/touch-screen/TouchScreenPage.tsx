import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function TouchScreenPage() {
  return <RoutePlaceholder name="touch-screen" />;
}
