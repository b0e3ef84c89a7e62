/** Every text of the report flow, as the inspector reads it and as the station log records it. */
export const REPORT_TEXTS = {
  creating: '正在生成质检APP报告…',
  chargingTip: '检测到当前未接入电源，请尽快插入电源！',
  incompleteFeedback: '【自动上报】提交报告时，左侧信息获取未全部完成',
  exception: {
    title: '操作提示',
    confirm: '继续生成质检APP报告',
    prefix: '检测到当前',
    sdCardHighlight: '未拔出SD卡',
    sdCardRest: '，请确保电脑没有插入任何内存卡后再继续',
    snHighlight: 'SN号获取有问题',
    snRest: '，请重新录入',
    snPlaceholder: '请输入sn号',
  },
  code: {
    title: '生成报告成功',
    qrArea: '二维码扫码区',
    barcodeArea: '条形码扫码区',
  },
  image: {
    date: '(日期：',
    appVersion: 'App版本: ',
    passed: '正常',
    failed: '异常',
    untested: '未检测',
  },
} as const;

export const REPORT_LOGS = {
  start: 'onClickCreateReport -> start',
  chargingTip: 'onClickCreateReport -> showChargingTips end',
  createData: 'onSubmitReport -> createReport data: ',
  createReply: 'onSubmitReport -> createReport res: ',
} as const;
