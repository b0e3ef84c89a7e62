// The input test pages on the smallest supported screen, 1030 x 600.
import { registerLookTests } from '../lib/inspection-looks.js';
import { useEnvironment } from '../lib/fixture.js';

const size = { width: 1030, height: 600 };
registerLookTests(useEnvironment({ screen: size }), size);
