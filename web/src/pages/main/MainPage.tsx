import { RoutePlaceholder } from '../../components/RoutePlaceholder';

export default function MainPage() {
  return <RoutePlaceholder name="main" />;
}
