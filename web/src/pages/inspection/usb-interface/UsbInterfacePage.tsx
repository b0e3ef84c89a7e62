import { RoutePlaceholder } from '../../../components/RoutePlaceholder';

export default function UsbInterfacePage() {
  return <RoutePlaceholder name="usb-interface" />;
}
