import './theme.css';

export { colors, LINE_COLOURS } from './colors';
export { sizes } from './sizes';
