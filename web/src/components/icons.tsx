/** Small inline icons of the common controls. */

export function WarningIcon({ size = 16 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 16 16" aria-hidden="true" className="kv-icon-warning">
      <circle cx="8" cy="8" r="8" fill="#FF9F1A" />
      <rect x="7.1" y="3.5" width="1.8" height="6" rx="0.9" fill="#fff" />
      <circle cx="8" cy="11.8" r="1.1" fill="#fff" />
    </svg>
  );
}

export function CloseIcon() {
  return (
    <svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true">
      <path d="M1 1l12 12M13 1L1 13" stroke="currentColor" strokeWidth="1.6" strokeLinecap="round" />
    </svg>
  );
}

