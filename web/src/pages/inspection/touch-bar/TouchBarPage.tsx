import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function TouchBarPage() {
  return <RoutePlaceholder name="touch-bar" />;
}
