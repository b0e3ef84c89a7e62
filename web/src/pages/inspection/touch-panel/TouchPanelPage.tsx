import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function TouchPanelPage() {
  return <RoutePlaceholder name="touch-panel" />;
}
