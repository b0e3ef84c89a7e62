import { readFileSync } from 'node:fs';

/** The fields of a product-matching request and the rule member that tests each. */
const RULE_FIELDS = [
  ['brand', 'DeviceInfo_Brand'],
  ['model', 'DeviceInfo_Model'],
  ['cpuName', 'LaptopDeviceinfo_CPU.Name'],
  ['cpuSpeed', 'LaptopDeviceinfo_CPU.Speed'],
  ['logicCores', 'LaptopDeviceinfo_CPU.LogicCores'],
];

function compileRule(rule) {
  return RULE_FIELDS.filter(([member]) => rule[member] !== undefined).map(([member, field]) => ({
    field,
    pattern: new RegExp(rule[member], 'i'),
  }));
}

/** Reads and checks a catalogue file (see data/catalogue.json). */
export function loadCatalogue(path) {
  const raw = JSON.parse(readFileSync(path, 'utf8'));
  for (const product of raw.products) {
    if (!Number.isInteger(product.productId) || !Number.isInteger(product.categoryId)) {
      throw new Error(`catalogue: product ${product.productName} needs integer ids`);
    }
  }
  return {
    ...raw,
    products: raw.products.map((product) => ({ ...product, compiledRules: product.rules.map(compileRule) })),
    graphicsCards: raw.graphicsCards.map((rule) => ({ ...rule, pattern: new RegExp(rule.namePattern, 'i') })),
  };
}

function ruleMatches(tests, request) {
  return tests.every(({ field, pattern }) => typeof request[field] === 'string' && pattern.test(request[field].trim()));
}

export function productSummary(product) {
  return { categoryId: product.categoryId, productId: product.productId, productName: product.productName };
}

/** The products any of whose rules match the request's fields. */
export function matchProducts(catalogue, request) {
  return catalogue.products
    .filter((product) => product.compiledRules.some((tests) => ruleMatches(tests, request)))
    .map(productSummary);
}

export function findProduct(catalogue, categoryId, productId) {
  return catalogue.products.find((product) => product.categoryId === categoryId && product.productId === productId);
}

/** The item codes of a product with their ids and display names. */
export function productProperties(catalogue, product) {
  return product.items.map((code) => {
    const property = catalogue.properties[code];
    if (!property) throw new Error(`catalogue: unknown item code ${code}`);
    return { code, id: property.id, name: property.name };
  });
}

/** Whether a card is discrete; `undefined` when no rule knows it. */
export function classifyGraphicsCard(catalogue, brandCode, name) {
  const rule = catalogue.graphicsCards.find(
    (entry) => entry.brandCode === brandCode.toLowerCase() && entry.pattern.test(name),
  );
  return rule?.discrete;
}
