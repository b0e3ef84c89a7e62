/** Colours shared by more than one page. */
import type { LineColour } from '../features/inspection/types';

export const colors = {
  primary: '#3F8CFF',
  success: '#0AC947',
  warning: '#E8B02C',
  error: '#EC192D',
  text: '#1D2129',
  textSecondary: '#86909C',
  headerBackground: '#1F2329',
  pageBackground: '#F5F7FA',
  cardBackground: '#FFFFFF',
  divider: '#E5E6EB',
  disabled: '#C9CDD4',
} as const;

/** The colour of a display-line colour name ("plain" is the normal text colour). */
export const LINE_COLOURS: Readonly<Record<LineColour, string>> = {
  success: colors.success,
  warning: colors.warning,
  error: colors.error,
  plain: colors.text,
};
