import { RoutePlaceholder } from '../../components/RoutePlaceholder';
import { useSplashHandover } from '../../hooks/useSplashHandover';

export default function MainPage() {
  useSplashHandover();
  return <RoutePlaceholder name="main" />;
}
