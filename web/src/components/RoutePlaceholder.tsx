import type { ReactNode } from 'react';

/** Shows a page's own name until the page itself is built. */
export function RoutePlaceholder({ name, children }: { name: string; children?: ReactNode }) {
  return (
    <div className="kv-route-placeholder" data-page={name}>
      <h1>{name}</h1>
      {children}
    </div>
  );
}
