/** The graphics card that the report names. */
import { OSType } from '../../../types/enums';
import { GraphicsCardType, Health } from '../constants';
import type { GraphicsCard } from '../types';

/**
 * The first classified discrete card whose health is known and not left to the inspector;
 * failing that, on Mac only, the first integrated card.
 */
export function chooseGraphicsCard(cards: readonly GraphicsCard[] | undefined, osType: OSType | undefined): GraphicsCard | undefined {
  const list = cards ?? [];
  const discrete = list.find(
    (card) =>
      card.matched === true &&
      card.cardType === GraphicsCardType.Discrete &&
      card.health !== Health.Unknown &&
      card.health !== Health.JudgeByHand,
  );
  if (discrete) return discrete;
  return osType === OSType.Mac ? list.find((card) => card.cardType === GraphicsCardType.Integrated) : undefined;
}
