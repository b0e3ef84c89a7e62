import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function KeyboardPage() {
  return <RoutePlaceholder name="keyboard" />;
}
