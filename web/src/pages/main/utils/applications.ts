/** One installed application as `get_applications` delivers it (sent back unchanged for removal). */
export interface ApplicationRecord {
  name: string;
  id: string;
  path?: string | null;
  unlocalized_name?: string | null;
}

/** The listed applications without the station itself. */
export function withoutStation(records: ApplicationRecord[] | undefined, stationName: string | undefined): ApplicationRecord[] {
  if (!Array.isArray(records)) return [];
  return records.filter((record) => record && record.name !== stationName);
}
