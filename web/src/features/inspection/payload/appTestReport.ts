/** The free-form test report (`AppTestReport`) from the model's state. */
import { InspectionAbilityCode as Code, InspectionItemResult, OSType } from '../../../types/enums';
import { DiskType, GraphicsCardType } from '../constants';
import { compact } from '../model/values';
import type { Disk, GraphicsCard, InspectionAbilityItem, LaptopInspectionInfo, MemoryModule } from '../types';
import { diskTotalText } from './diskTotal';
import type { AppTestReport, AppTestReportWindows, ReportGroup } from './types';

export interface TestReportInputs {
  info: LaptopInspectionInfo;
  rows: readonly InspectionAbilityItem[];
  osType: OSType | undefined;
  appVersion?: string;
  /** The charge of the battery reading made while building the payload. */
  reportCharge?: number;
  graphicsCard?: GraphicsCard;
}

function group(members: Record<string, string | number | undefined>): ReportGroup {
  return compact(members) as ReportGroup;
}

/** Members numbered from 1 per entry, e.g. Name1, Size1, Name2, ... */
function numbered<T>(entries: readonly T[], members: (entry: T) => Record<string, string | number | undefined>) {
  const result: Record<string, string | number | undefined> = {};
  entries.forEach((entry, index) => {
    for (const [name, value] of Object.entries(members(entry))) result[`${name}${index + 1}`] = value;
  });
  return result;
}

function memoryGroup(modules: readonly MemoryModule[], totalSizeStr: string | undefined): ReportGroup {
  return group({
    TotalSize: totalSizeStr,
    ...numbered(modules, (m) => ({ Name: m.name, Type: m.memoryType, Speed: m.speedStr, Size: m.sizeStr, Manufacturer: m.manufacturer })),
  });
}

function diskGroup(disks: readonly Disk[], diskType: DiskType.SSD | DiskType.HDD): ReportGroup {
  const sum = disks.reduce((total, disk) => total + (disk.size ?? 0), 0);
  return group({
    ...numbered(disks, (d) => ({ Name: d.name, Size: d.sizeStr, SN: d.serialNumber, Health: d.health })),
    TotalSize: diskTotalText(sum, diskType),
  });
}

function graphicsGroup(card: GraphicsCard): ReportGroup {
  const discrete = card.cardType === GraphicsCardType.Discrete;
  return group({
    Name: card.name,
    Size: discrete ? card.sizeStr : undefined,
    Type: discrete ? 'Outer' : 'Internal',
    Health: card.health,
  });
}

/** The result members of the open rows; the speaker row splits into its two parts. */
function itemResults(info: LaptopInspectionInfo, rows: readonly InspectionAbilityItem[]): Record<string, string | undefined> {
  const results: Record<string, string | undefined> = {};
  const codes = info.inspectionCodes ?? [];
  const manual = info.manualInspectionResults;
  for (const row of rows) {
    if (!row.isOpen) continue;
    if (row.code !== Code.LaptopLoudSpeaker) {
      results[row.code] = row.result;
      continue;
    }
    if (codes.includes(Code.LaptopLoudSpeaker)) {
      results[Code.LaptopLoudSpeaker] = manual[Code.LaptopLoudSpeaker]?.result ?? InspectionItemResult.Unknown;
    }
    if (codes.includes(Code.LaptopMic)) {
      results[Code.LaptopMic] = manual[Code.LaptopMic]?.result ?? InspectionItemResult.Unknown;
      results.LaptopMicSoundFileUrl = manual[Code.LaptopMic]?.micSoundFileUrl;
    }
  }
  return results;
}

function windowsDetails(info: LaptopInspectionInfo, ssds: Disk[], hdds: Disk[], card: GraphicsCard | undefined): AppTestReportWindows {
  const diskDrive = [...ssds, ...hdds].map((disk) => disk.windows).filter((details) => details !== undefined);
  return compact({
    battery: info.battery?.windows,
    graphicsCard: card?.windows,
    diskDrive: diskDrive.length > 0 ? diskDrive : undefined,
  });
}

export function buildAppTestReport({ info, rows, osType, appVersion, reportCharge, graphicsCard }: TestReportInputs): AppTestReport {
  const device = info.device ?? {};
  const cpu = info.cpu ?? {};
  const monitor = info.monitor ?? {};
  const battery = info.battery ?? {};
  const disks = info.disks?.list ?? [];
  const ssds = disks.filter((disk) => disk.diskType === DiskType.SSD);
  const hdds = disks.filter((disk) => disk.diskType === DiskType.HDD);
  const modules = info.memory?.list ?? [];
  const serial = device.serialNumber;

  return compact<AppTestReport>({
    windows: osType === OSType.Windows ? windowsDetails(info, ssds, hdds, graphicsCard) : {},
    OSVersion: info.os?.OSVersion,
    appVersion,
    matchedProductList: info.matchedProductList
      .filter((product) => product.productId !== 0)
      .map(({ categoryId, productId, productName }) => ({ categoryId, productId, productName })),
    sn: serial,
    macAddress: info.macAddress?.value,
    DeviceInfo: group({ Brand: device.brand, Model: device.model, ModelIdentifier: device.model, IMEI: serial }),
    LaptopDeviceinfo_MotherBoard: group({ Name: device.brand, Model: device.model, SN: serial }),
    LaptopDeviceinfo_CPU: group({
      Name: cpu.transformedName,
      Speed: cpu.speedStr,
      LogicCores: cpu.logicCores,
      GPUCores: cpu.gpuCores,
      ThreadCount: cpu.threadCount,
    }),
    LaptopDeviceinfo_Monitor: group({
      Name: monitor.name,
      Size: monitor.size,
      Resolution: monitor.resolution,
      Colour: monitor.colour,
      SRGBColorGamut: monitor.srgbColorGamut,
      VerticalDisplaySize: monitor.verticalDisplaySize,
      HorizontalDisplaySize: monitor.horizontalDisplaySize,
    }),
    LaptopDeviceinfo_WiFi: group({ Name: info.wifi?.name, Manufacturer: info.wifi?.manufacturer }),
    LaptopDeviceinfo_Bluetooth: group({ Name: info.bluetooth?.name, Manufacturer: info.bluetooth?.manufacturer }),
    LaptopDeviceinfo_Battery: group({
      Name: battery.name,
      RecycleCount: battery.cycleCount,
      Volta: battery.volta,
      Capacity: battery.capacity,
      ChargeCapacity: battery.chargeCapacity,
      LossLevel: battery.lossLevel,
      EnterCharge: battery.enterCharge,
      ReportCharge: reportCharge,
      HealthStatus: battery.health,
    }),
    ...itemResults(info, rows),
    LaptopDeviceinfo_Memory: modules.length > 0 ? memoryGroup(modules, info.memory?.totalSizeStr) : undefined,
    LaptopDeviceinfo_GraphicsCard: graphicsCard ? graphicsGroup(graphicsCard) : undefined,
    LaptopDeviceinfo_DiskDriveSSD: ssds.length > 0 ? diskGroup(ssds, DiskType.SSD) : undefined,
    LaptopDeviceinfo_DiskDriveHDD: hdds.length > 0 ? diskGroup(hdds, DiskType.HDD) : undefined,
  });
}
