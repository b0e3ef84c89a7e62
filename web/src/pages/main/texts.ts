/** Every text of the main window and its dialogs, as the inspector reads it. */
export const TEXTS = {
  header: {
    software: '软件管理',
    wifiTooltip: '设置wifi',
    feedbackTooltip: '问题反馈',
  },
  productBar: {
    changeModel: '修改型号',
    warrantyTooltip: '保修查询路径',
    screenDisplay: '屏幕显示',
  },
  offline: '网络开小差了，请重试',
  footer: {
    retest: '重新检测',
    createReport: '生成质检APP报告',
    start: '开始检测',
    continue: '继续检测',
    adminNote: '物品成交后，可点击',
    adminLink: '创建管理账户',
    adminCreated: '创建成功',
    adminFailed: '创建失败',
  },
  items: {
    passed: '正常',
    failed: '异常',
    untested: '未检测',
    closed: '已关闭',
  },
  environment: {
    passwordTitle: '输入密码',
    passwordPlaceholder: '请输入密码',
    wrongPassword: '密码错误',
    switchTitle: '切换环境',
    production: '生产',
    uat: 'UAT',
    chooseFirst: '请先选择环境',
  },
  wifi: {
    title: '设置WIFI',
    ssidLabel: 'Wifi名称',
    ssidPlaceholder: '请输入wifi名称',
    passwordLabel: 'Wifi密码',
    passwordPlaceholder: '请输入wifi密码',
  },
  feedback: {
    title: '问题反馈',
    placeholder: '请描述问题',
    submitting: '正在提交反馈信息…',
    succeeded: '反馈提交成功',
    failed: '反馈提交失败',
  },
  product: {
    title: '请选择型号名称',
    choose: '请选择型号',
  },
  /** Followed by the reason the settings file could not be written. */
  settingsWriteFailed: '设置保存失败：',
  matchingError: {
    title: '型号映射失败',
    confirm: '知道了',
  },
  serial: {
    title: '修改sn号',
    placeholder: '请输入sn号',
    invalid: 'sn号异常',
  },
  update: {
    title: '更新提示',
    text: '查询到当前版本不是最新版本，点击下方按钮，可下载最新版本',
    confirm: '立即下载',
  },
  tips: {
    title: '提示',
    confirm: '知道了',
    bluetooth: '未检测到蓝牙，请到系统偏好设置中确认蓝牙已打开',
    samsungDisk: '请使用三星硬盘质检软件质检确认',
    charging: '检测到当前未接入电源，请尽快插入电源！',
    lockedToOwner: '检测到此电脑已开启激活锁或已注册远程管理，请联系卖家解除后再回收',
  },
  software: {
    title: '软件管理',
    refresh: '刷新',
    uninstall: '卸载',
    empty: '暂无可管理的软件',
  },
} as const;

/** The lines of the feedback card. */
export const FEEDBACK_CARD_LABELS = {
  model: '机器Model',
  product: '匹配型号',
  serial: '机器SN',
  lockStatus: '激活锁/远程管理',
  text: '反馈描述',
  screen: 'APP主屏',
} as const;
