import { RoutePlaceholder } from '../../components/RoutePlaceholder';

export default function ScreenTestPage() {
  return <RoutePlaceholder name="screenTest" />;
}
