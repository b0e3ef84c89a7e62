import { isPlainObject } from './http-utils.js';

const isText = (value) => typeof value === 'string';

/** The inspection items, whose codes are property codes of their own. */
const ITEM_CODES = new Set([
  'LaptopWifi',
  'LaptopBlueTooth',
  'LaptopKeyboard',
  'LaptopTouchScreen',
  'LaptopTouchPanel',
  'LaptopLoudSpeaker',
  'LaptopMic',
  'LaptopCamera',
  'LaptopFingerprint',
  'LaptopUsbInterface',
  'LaptopTouchBar',
]);

/** The machine facts that the catalogue prices by ("group.member"). */
const FACT_CODE = new RegExp(
  [
    '^DeviceInfo\\.(Brand|Model|ModelIdentifier|IMEI)$',
    '^LaptopDeviceinfo_MotherBoard\\.(SN|Model|Name)$',
    '^LaptopDeviceinfo_CPU\\.(Name|Speed|LogicCores)$',
    '^LaptopDeviceinfo_Memory\\.(Name\\d+|Size\\d+|Type\\d+|Speed\\d+|Manufacturer\\d+|TotalSize)$',
    '^LaptopDeviceinfo_DiskDriveSSD\\.(Name\\d+|Size\\d+|SN\\d+|TotalSize)$',
    '^LaptopDeviceinfo_DiskDriveHDD\\.(Name\\d+|Size\\d+|SN\\d+|TotalSize)$',
    '^LaptopDeviceinfo_GraphicsCard\\.(Name|Size|Type)$',
    '^LaptopDeviceinfo_Monitor\\.(Name|Size|Resolution)$',
    '^LaptopDeviceinfo_Bluetooth\\.(Name|Manufacturer)$',
    '^LaptopDeviceinfo_WiFi\\.(Name|Manufacturer)$',
    '^LaptopDeviceinfo_Battery\\.(Name|RecycleCount|Volta|Capacity|ChargeCapacity|LossLevel|HealthStatus)$',
  ].join('|'),
);

/** Laptops are inspected automatically (1) or by hand (2). */
const LAPTOP_INSPECTION_TYPES = new Set([1, 2]);

export function isKnownPropertyCode(code) {
  return ITEM_CODES.has(code) || FACT_CODE.test(code);
}
const isInteger = (value) => Number.isInteger(value);

function resourceProblem(resource, where) {
  if (!isPlainObject(resource)) return `${where} is not an object`;
  if (!isText(resource.resourceUrl) || resource.resourceUrl === '') return `${where}.resourceUrl must be text`;
  if (!isInteger(resource.resourceType)) return `${where}.resourceType must be an integer`;
  if ('description' in resource && !isText(resource.description)) return `${where}.description must be text`;
  return undefined;
}

function resourcesProblem(resources, where) {
  if (resources === undefined) return undefined;
  if (!Array.isArray(resources)) return `${where} must be a list`;
  for (const [index, resource] of resources.entries()) {
    const problem = resourceProblem(resource, `${where}[${index}]`);
    if (problem) return problem;
  }
  return undefined;
}

function codeProblem(item, where) {
  if (!isPlainObject(item)) return `${where} is not an object`;
  if (!LAPTOP_INSPECTION_TYPES.has(item.type)) return `${where}.type must be 1 or 2`;
  if (!isText(item.appPricePropertyCode) || !isKnownPropertyCode(item.appPricePropertyCode)) {
    return `${where}.appPricePropertyCode ${JSON.stringify(item.appPricePropertyCode)} is not a known property code`;
  }
  if (!isText(item.appPricePropertyValue)) return `${where}.appPricePropertyValue must be text`;
  if (!isInteger(item.inspectionDt) || item.inspectionDt <= 0) return `${where}.inspectionDt must be milliseconds`;
  return resourcesProblem(item.resources, `${where}.resources`);
}

function nullPath(value, where) {
  if (value === null) return where;
  if (Array.isArray(value)) {
    for (const [index, entry] of value.entries()) {
      const found = nullPath(entry, `${where}[${index}]`);
      if (found) return found;
    }
  } else if (isPlainObject(value)) {
    for (const [key, entry] of Object.entries(value)) {
      const found = nullPath(entry, `${where}.${key}`);
      if (found) return found;
    }
  }
  return undefined;
}

/** The first problem of a create-report payload, or `undefined` when its shape is right. */
export function reportProblem(payload) {
  if (!isPlainObject(payload)) return 'the payload is not an object';
  const nulls = nullPath(payload, 'payload');
  if (nulls) return `${nulls} is null`;
  if (payload.categoryId !== 5) return 'categoryId must be 5';
  if (!isText(payload.employeeNo) || !/^\d{7}$/.test(payload.employeeNo)) return 'employeeNo must be a seven-digit text';
  if (!isText(payload.sn) || payload.sn.trim() === '') return 'sn must be a non-empty text';
  if ('productId' in payload && (!isInteger(payload.productId) || payload.productId === 0)) {
    return 'productId must be a non-zero integer when present';
  }
  if (!Array.isArray(payload.codes)) return 'codes must be a list';
  for (const [index, item] of payload.codes.entries()) {
    const problem = codeProblem(item, `codes[${index}]`);
    if (problem) return problem;
  }
  if (!isPlainObject(payload.appTestReport)) return 'appTestReport must be an object';
  return resourcesProblem(payload.resources, 'resources');
}

/** Report numbers: "LR", the date and a running number. */
export function reportNumber(sequence, now = new Date()) {
  const day = now.toISOString().slice(0, 10).replaceAll('-', '');
  return `LR${day}${String(sequence).padStart(6, '0')}`;
}
