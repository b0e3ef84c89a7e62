import type { DisplayUsbData } from './usbPorts';

function CheckMark({ checked }: { checked: boolean }) {
  return (
    <svg width="25" height="25" viewBox="0 0 25 25" aria-hidden="true">
      {checked ? (
        <>
          <circle cx="12.5" cy="12.5" r="12" fill="#00B42A" />
          <path d="M7 13l4 4 7-8" stroke="#fff" strokeWidth="2.4" fill="none" strokeLinecap="round" strokeLinejoin="round" />
        </>
      ) : (
        <circle cx="12.5" cy="12.5" r="11" fill="none" stroke="#C9CDD4" strokeWidth="2" />
      )}
    </svg>
  );
}

/** One port: a checked mark once a device has been seen for it, then its name. */
export function PortRow({ port }: { port: DisplayUsbData }) {
  const checked = port.id !== undefined;
  return (
    <li className={`kv-usb-port${checked ? ' kv-usb-port-checked' : ''}`} aria-checked={checked} role="checkbox">
      <CheckMark checked={checked} />
      <span className="kv-usb-port-name">{port.name}</span>
    </li>
  );
}
