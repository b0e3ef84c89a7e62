import './dialog.css';

const SPINNER_SVG =
  '<svg width="40" height="40" viewBox="0 0 40 40" aria-hidden="true" class="kv-spinner">' +
  '<circle cx="20" cy="20" r="16" fill="none" stroke="rgba(255,255,255,0.3)" stroke-width="4"/>' +
  '<path d="M20 4a16 16 0 0 1 16 16" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/></svg>';

/** Shows a full-window mask that blocks every click, with a spinner and the tip; returns its removal. */
export function showLoading(tip: string): () => void {
  const mask = document.createElement('div');
  mask.className = 'kv-loading-mask';
  mask.setAttribute('role', 'progressbar');
  mask.innerHTML = SPINNER_SVG;
  const text = document.createElement('div');
  text.className = 'kv-loading-tip';
  text.textContent = tip;
  mask.appendChild(text);
  const swallow = (event: Event) => {
    event.stopPropagation();
    event.preventDefault();
  };
  for (const type of ['click', 'mousedown', 'mouseup', 'pointerdown', 'contextmenu']) {
    mask.addEventListener(type, swallow);
  }
  document.body.appendChild(mask);
  return () => mask.remove();
}
