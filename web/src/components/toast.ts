import './toast.css';

export const TOAST_DURATION_MS = 2000;

/** Shows a short message in its own layer; it removes itself after 2000 ms. */
export function toast(message: string): void {
  const layer = document.createElement('div');
  layer.className = 'kv-toast-layer';
  const box = document.createElement('div');
  box.className = 'kv-toast';
  box.setAttribute('role', 'status');
  box.textContent = message;
  layer.appendChild(box);
  document.body.appendChild(layer);
  window.setTimeout(() => layer.remove(), TOAST_DURATION_MS);
}
