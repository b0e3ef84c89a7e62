import type { ReactNode } from 'react';
import { InspectionAbilityCode as Code } from '../../../types/enums';

/** The colour of each item's icon when its row is open (closed rows draw it grey). */
const ICON_COLOURS: Readonly<Record<Code, string>> = {
  [Code.LaptopWifi]: '#3F8CFF',
  [Code.LaptopBlueTooth]: '#2F6BFF',
  [Code.LaptopKeyboard]: '#7B61FF',
  [Code.LaptopTouchScreen]: '#00B8D9',
  [Code.LaptopTouchPanel]: '#14C9C9',
  [Code.LaptopLoudSpeaker]: '#FF7D00',
  [Code.LaptopMic]: '#FF7D00',
  [Code.LaptopCamera]: '#F53F8F',
  [Code.LaptopFingerprint]: '#0AC947',
  [Code.LaptopUsbInterface]: '#722ED1',
  [Code.LaptopTouchBar]: '#165DFF',
};

const GREY = '#C9CDD4';

const speaker = (
  <>
    <path d="M5 9h3l5-4v14l-5-4H5z" />
    <path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a8 8 0 0 1 0 11" fill="none" />
  </>
);

/** The drawing of each item (the speaker serves both speaker codes). */
const SHAPES: Readonly<Record<Code, ReactNode>> = {
  [Code.LaptopWifi]: (
    <>
      <path d="M2 9a15 15 0 0 1 20 0M5.5 12.5a10 10 0 0 1 13 0M9 16a5 5 0 0 1 6 0" fill="none" />
      <circle cx="12" cy="19.5" r="1.3" />
    </>
  ),
  [Code.LaptopBlueTooth]: <path d="M7 7l10 10-5 4V3l5 4L7 17" fill="none" />,
  [Code.LaptopKeyboard]: (
    <>
      <rect x="2" y="6" width="20" height="12" rx="2" fill="none" />
      <path d="M6 10h1M10 10h1M14 10h1M18 10h0M7 14h10" fill="none" />
    </>
  ),
  [Code.LaptopTouchScreen]: (
    <>
      <rect x="3" y="3" width="18" height="13" rx="2" fill="none" />
      <path d="M12 20v-6m0 0l-2 2m2-2l2 2" fill="none" />
    </>
  ),
  [Code.LaptopTouchPanel]: (
    <>
      <rect x="4" y="4" width="16" height="16" rx="2" fill="none" />
      <path d="M4 15h16M12 15v5" fill="none" />
    </>
  ),
  [Code.LaptopLoudSpeaker]: speaker,
  [Code.LaptopMic]: speaker,
  [Code.LaptopCamera]: (
    <>
      <circle cx="12" cy="11" r="7" fill="none" />
      <circle cx="12" cy="11" r="2.5" />
      <path d="M8 21h8" fill="none" />
    </>
  ),
  [Code.LaptopFingerprint]: (
    <path
      d="M12 4a7 7 0 0 0-7 7v2M19 11a7 7 0 0 0-3-5.7M12 8a3 3 0 0 0-3 3v3a8 8 0 0 0 1.5 5M15 11v2a10 10 0 0 1-1 5M12 11v3a6 6 0 0 1-.5 3"
      fill="none"
    />
  ),
  [Code.LaptopUsbInterface]: (
    <>
      <path d="M12 3v15M12 8l-4 3v2M12 11l4-3v-2" fill="none" />
      <circle cx="12" cy="19.5" r="1.8" />
    </>
  ),
  [Code.LaptopTouchBar]: (
    <>
      <rect x="2" y="9" width="20" height="6" rx="3" fill="none" />
      <path d="M6 12h2M11 12h2M16 12h2" fill="none" />
    </>
  ),
};

export function ItemIcon({ code, open }: { code: Code; open: boolean }) {
  const colour = open ? ICON_COLOURS[code] : GREY;
  return (
    <svg
      width="36"
      height="36"
      viewBox="0 0 24 24"
      aria-hidden="true"
      data-icon-state={open ? 'open' : 'closed'}
      stroke={colour}
      fill={colour}
      strokeWidth="1.8"
      strokeLinecap="round"
      strokeLinejoin="round"
    >
      {SHAPES[code]}
    </svg>
  );
}
