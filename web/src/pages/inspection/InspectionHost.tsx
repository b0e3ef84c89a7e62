import { Outlet } from 'react-router-dom';
import { RoutePlaceholder } from '../../components/RoutePlaceholder';

export default function InspectionHost() {
  return (
    <RoutePlaceholder name="inspection">
      <Outlet />
    </RoutePlaceholder>
  );
}
