/** The fact members that travel as property codes; the rest stay inside the test report. */
const ALTERNATIVES: readonly string[] = [
  String.raw`^DeviceInfo\.(Brand|Model|ModelIdentifier|IMEI)$`,
  String.raw`^LaptopDeviceinfo_MotherBoard\.(SN|Model|Name)$`,
  String.raw`^LaptopDeviceinfo_CPU\.(Name|Speed|LogicCores)$`,
  String.raw`^LaptopDeviceinfo_Memory\.(Name\d+|Size\d+|Type\d+|Speed\d+|Manufacturer\d+|TotalSize)$`,
  String.raw`^LaptopDeviceinfo_DiskDriveSSD\.(Name\d+|Size\d+|SN\d+|TotalSize)$`,
  String.raw`^LaptopDeviceinfo_DiskDriveHDD\.(Name\d+|Size\d+|SN\d+|TotalSize)$`,
  String.raw`^LaptopDeviceinfo_GraphicsCard\.(Name|Size|Type)$`,
  String.raw`^LaptopDeviceinfo_Monitor\.(Name|Size|Resolution)$`,
  String.raw`^LaptopDeviceinfo_Bluetooth\.(Name|Manufacturer)$`,
  String.raw`^LaptopDeviceinfo_WiFi\.(Name|Manufacturer)$`,
  String.raw`^LaptopDeviceinfo_Battery\.(Name|RecycleCount|Volta|Capacity|ChargeCapacity|LossLevel|HealthStatus)$`,
];

export const submittedCodeRegex = new RegExp(ALTERNATIVES.map((alternative) => `(?:${alternative})`).join('|'));
