import { afterEach } from 'vitest';
import { cleanup, configure } from '@testing-library/react';

// A wait ends as soon as its condition holds; its limit is for a condition that never comes.
// Testing Library's own 1 s is shorter than a busy machine takes for a render or a reply.
configure({ asyncUtilTimeout: 15_000 });

afterEach(() => {
  cleanup();
  document.body.innerHTML = '';
  delete window.__KELVRA__;
});
