/** Classification of a graphics card by the gateway's answer. */
import { GraphicsCardType, Health } from '../constants';
import type { GraphicsCard } from '../types';
import { asNumber, asRecord } from './values';

export const GRAPHICS_MATCH_ATTEMPTS = 5;
export const GRAPHICS_MATCH_RETRY_MS = 1000;

/** Whether the card still waits for the gateway to classify it. */
export function needsClassification(card: GraphicsCard): boolean {
  return Boolean(card.brand) && !card.matched;
}

/** The adapter memory size of the card's Windows details. */
function adapterRam(card: GraphicsCard): number | undefined {
  return asNumber(asRecord(card.windows?.wmi)?.adapter_ram);
}

/**
 * The card once classified: discrete (1), integrated (0) or, when every attempt failed,
 * unknown (-1). A discrete card without a size, or whose size disagrees with its adapter
 * memory, is left to the inspector (size 0, health 3).
 */
export function classifyGraphicsCard(card: GraphicsCard, isDiscrete: boolean | undefined): GraphicsCard {
  const cardType =
    isDiscrete === undefined ? GraphicsCardType.Unknown : isDiscrete ? GraphicsCardType.Discrete : GraphicsCardType.Integrated;
  const next: GraphicsCard = { ...card, matched: true, cardType };
  if (cardType === GraphicsCardType.Discrete && (!card.size || card.size !== adapterRam(card))) {
    next.size = 0;
    next.health = Health.JudgeByHand;
    delete next.sizeStr; // a size of 0 has no text
  }
  return next;
}
