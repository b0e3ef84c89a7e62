export const USB_COUNT_LABEL = '请选择USB/Type-C接口总数';
