/** Sizes of the main window's layout. */
export const sizes = {
  headerHeight: 40,
  productBarHeight: 60,
  infoPanelWidth: 500,
  itemCardMinWidth: 240,
  minWindowWidth: 1030,
  minWindowHeight: 600,
} as const;
