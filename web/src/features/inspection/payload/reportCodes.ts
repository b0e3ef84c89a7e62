/** The property codes of the report: the open item rows, then the submitted fact members. */
import { InspectionAbilityCode as Code, InspectionItemResult } from '../../../types/enums';
import { decimalText } from '../model/values';
import type { InspectionAbilityItem, LaptopInspectionInfo, ManualInspectionResult } from '../types';
import { submittedCodeRegex } from './submittedCode';
import { IMAGE_RESOURCE_TYPE, InspectionType, type AppTestReport, type ReportCodeItem } from './types';

/** The fact groups in the order they are sent, each with the fact whose time it carries. */
const FACT_GROUPS = [
  ['DeviceInfo', 'device'],
  ['LaptopDeviceinfo_MotherBoard', 'device'],
  ['LaptopDeviceinfo_CPU', 'cpu'],
  ['LaptopDeviceinfo_Memory', 'memory'],
  ['LaptopDeviceinfo_GraphicsCard', 'graphics'],
  ['LaptopDeviceinfo_DiskDriveSSD', 'disks'],
  ['LaptopDeviceinfo_DiskDriveHDD', 'disks'],
  ['LaptopDeviceinfo_Monitor', 'monitor'],
  ['LaptopDeviceinfo_WiFi', 'wifi'],
  ['LaptopDeviceinfo_Bluetooth', 'bluetooth'],
  ['LaptopDeviceinfo_Battery', 'battery'],
] as const;

function interactiveEntry(code: Code, result: ManualInspectionResult | undefined, now: number): ReportCodeItem {
  const entry: ReportCodeItem = {
    type: InspectionType.ByHand,
    appPricePropertyCode: code,
    appPricePropertyValue: result?.result ?? InspectionItemResult.Unknown,
    inspectionDt: result?.inspectionDt ?? now,
  };
  if (result?.screenShotUrl) {
    entry.resources = [{ resourceUrl: result.screenShotUrl, resourceType: IMAGE_RESOURCE_TYPE, description: code }];
  }
  return entry;
}

function itemEntries(info: LaptopInspectionInfo, rows: readonly InspectionAbilityItem[], now: number): ReportCodeItem[] {
  const codes = info.inspectionCodes ?? [];
  const manual = info.manualInspectionResults;
  const entries: ReportCodeItem[] = [];
  for (const row of rows) {
    if (!row.isOpen) continue;
    if (row.isAuto) {
      entries.push({
        type: InspectionType.Automatic,
        appPricePropertyCode: row.code,
        appPricePropertyValue: row.result,
        inspectionDt: info.autoInspectionDt ?? now,
      });
    } else if (row.code === Code.LaptopLoudSpeaker) {
      if (codes.includes(Code.LaptopLoudSpeaker)) entries.push(interactiveEntry(Code.LaptopLoudSpeaker, manual[Code.LaptopLoudSpeaker], now));
      if (codes.includes(Code.LaptopMic)) entries.push(interactiveEntry(Code.LaptopMic, manual[Code.LaptopMic], now));
    } else {
      entries.push(interactiveEntry(row.code, manual[row.code], now));
    }
  }
  return entries;
}

/** A number's shortest decimal text or a text trimmed; nothing for empty values and other kinds. */
function codeValue(value: unknown): string | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? decimalText(value) : undefined;
  if (typeof value === 'string') return value.trim() || undefined;
  return undefined;
}

function factEntries(info: LaptopInspectionInfo, report: AppTestReport, now: number): ReportCodeItem[] {
  const entries: ReportCodeItem[] = [];
  for (const [groupName, fact] of FACT_GROUPS) {
    const members = report[groupName];
    if (!members) continue;
    const inspectionDt = info[fact]?.inspectionDt ?? now;
    for (const [member, raw] of Object.entries(members)) {
      const code = `${groupName}.${member}`;
      const value = codeValue(raw);
      if (value === undefined || !submittedCodeRegex.test(code)) continue;
      entries.push({ type: InspectionType.Automatic, appPricePropertyCode: code, appPricePropertyValue: value, inspectionDt });
    }
  }
  return entries;
}

export function buildReportCodes(
  info: LaptopInspectionInfo,
  rows: readonly InspectionAbilityItem[],
  report: AppTestReport,
  now: number,
): ReportCodeItem[] {
  return [...itemEntries(info, rows, now), ...factEntries(info, report, now)];
}
