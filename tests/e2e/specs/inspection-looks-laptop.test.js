// The input test pages on a 1280 x 800 screen.
import { registerLookTests } from '../lib/inspection-looks.js';
import { useEnvironment } from '../lib/fixture.js';

const size = { width: 1280, height: 800 };
registerLookTests(useEnvironment({ screen: size }), size);
