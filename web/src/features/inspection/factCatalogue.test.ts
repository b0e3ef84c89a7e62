import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { FACT_CATALOGUE, FACT_COMMAND, FIRST_WAVE_COMMANDS } from './factCatalogue';

const CATALOGUE_FILE = resolve(__dirname, '../../../../src/invoke/fact_catalogue.json');

describe('the fact catalogue', () => {
  it('is the back end catalogue, entry for entry and in its order', () => {
    expect(FACT_CATALOGUE).toStrictEqual(JSON.parse(readFileSync(CATALOGUE_FILE, 'utf8')));
  });

  it('gives each fact its command and the first wave without the later readings', () => {
    expect(FACT_COMMAND.charging).toBe('get_battery_is_charging');
    expect(FIRST_WAVE_COMMANDS).not.toContain('get_battery_is_charging');
    expect(FIRST_WAVE_COMMANDS).toHaveLength(FACT_CATALOGUE.length - 1);
  });
});
