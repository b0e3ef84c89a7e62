/** Icons of the main window's bars and tips. */

export function WifiIcon() {
  return (
    <svg width="18" height="18" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round">
      <path d="M2 8.5a15 15 0 0 1 20 0" />
      <path d="M5.5 12a10 10 0 0 1 13 0" />
      <path d="M9 15.5a5 5 0 0 1 6 0" />
      <circle cx="12" cy="19" r="1.2" fill="currentColor" stroke="none" />
    </svg>
  );
}

export function FeedbackIcon() {
  return (
    <svg width="18" height="18" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth="2" strokeLinejoin="round">
      <path d="M4 4h16v12H9l-5 4z" />
      <path d="M12 7.5v4" strokeLinecap="round" />
      <circle cx="12" cy="13.6" r="0.6" fill="currentColor" />
    </svg>
  );
}

export function WarrantyIcon() {
  return (
    <svg width="20" height="20" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth="2" strokeLinejoin="round">
      <path d="M12 2l8 3v6c0 5-3.5 9-8 11-4.5-2-8-6-8-11V5z" />
      <circle cx="12" cy="10" r="2.5" />
      <path d="M12 12.5V16" strokeLinecap="round" />
    </svg>
  );
}

export function ErrorIcon() {
  return (
    <svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">
      <circle cx="8" cy="8" r="8" fill="#EC192D" />
      <path d="M5.2 5.2l5.6 5.6M10.8 5.2l-5.6 5.6" stroke="#fff" strokeWidth="1.6" strokeLinecap="round" />
    </svg>
  );
}

export function OfflineIllustration() {
  return (
    <svg width="160" height="120" viewBox="0 0 160 120" aria-hidden="true">
      <ellipse cx="80" cy="108" rx="64" ry="8" fill="#E5E6EB" />
      <rect x="30" y="20" width="100" height="70" rx="8" fill="#fff" stroke="#C9CDD4" strokeWidth="3" />
      <path d="M52 48a40 40 0 0 1 56 0M62 58a26 26 0 0 1 36 0M72 68a12 12 0 0 1 16 0" fill="none" stroke="#C9CDD4" strokeWidth="4" strokeLinecap="round" />
      <path d="M56 34l48 46" stroke="#EC192D" strokeWidth="4" strokeLinecap="round" />
    </svg>
  );
}
