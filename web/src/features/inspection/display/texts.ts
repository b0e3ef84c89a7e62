/** Labels and fixed texts of the system-information panel. */
export const PanelLabel = {
  serialNumber: '序列号',
  lockStatus: '激活锁/远程管理',
  osVersion: '系统版本',
  processor: '处理器',
  totalMemory: '总内存',
  memoryDetails: '内存明细',
  disk: '硬盘',
  graphicsCard: '显卡',
  display: '显示器',
  memoryCard: '内存卡',
  batteryCycles: '电池循环',
  batteryCapacity: '电池容量',
  batteryWear: '电池损耗',
  charging: '充电状态',
  wifi: 'WIFI',
  bluetooth: '蓝牙',
} as const;

export const PanelText = {
  editLink: '修改',
  refreshLink: '刷新',
  thirdPartyDisk: '（第三方硬盘）',
  powerOnPrefix: '通电时间：',
  powerOnSuffix: '小时',
  matching: '匹配中',
  inches: '英寸',
  sdCardRemoved: 'SD卡已拔出',
  sdCardPresent: 'SD卡未拔出',
  repairAdvised: '建议维修',
  charging: '充电中',
  notCharging: '未充电',
  chargingUnknown: '未检测到',
} as const;

/** A wear above this percentage shows in the error colour. */
export const WEAR_ALERT_PERCENT = 30;
