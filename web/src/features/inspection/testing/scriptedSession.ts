/**
 * Runs one whole inspection session through the model against a sample machine: the recorded
 * command replies, a scripted catalogue gateway, fixed interactive results; for the goldens
 * and the benchmark's state.
 */
import { act, renderHook, waitFor } from '@testing-library/react';
import { expect } from 'vitest';
import type { FakeBridge } from '../../../platform/fake';
import { Env, InspectionAbilityCode as Code, InspectionItemResult as R, OSType } from '../../../types/enums';
import type { MatchedProduct } from '../../../types/server';
import type { BuiltReportPayload } from '../payload/types';
import type { LaptopInspectionModel, ManualResultMap } from '../types';
import { useLaptopInspectionInfo } from '../useLaptopInspectionInfo';
import { presentMachine } from './sampleMachines';
import { envelopeOf, GatewayPath, scriptGateway } from './scriptedGateway';

/** The catalogue of the scripted gateway: by model identifier, one product or several. */
const CATALOGUE: Record<string, MatchedProduct[]> = {
  'MacBookPro16,1': [{ categoryId: 5, productId: 30161, productName: 'MacBook Pro 16英寸 2019 i9' }],
  'MacBookAir10,1': [
    { categoryId: 5, productId: 30101, productName: 'MacBook Air 13英寸 2020 M1 7核图形处理器' },
    { categoryId: 5, productId: 30102, productName: 'MacBook Air 13英寸 2020 M1 8核图形处理器' },
  ],
  'MacBookPro9,2': [{ categoryId: 5, productId: 30092, productName: 'MacBook Pro 13英寸 2012' }],
};

/** The items of each product; a product missing here answers an empty list (all items apply). */
const PRODUCT_ITEMS: Record<number, string[]> = {
  30161: [Code.LaptopWifi, Code.LaptopBlueTooth, Code.LaptopKeyboard, Code.LaptopTouchPanel, Code.LaptopLoudSpeaker, Code.LaptopMic, Code.LaptopCamera, Code.LaptopFingerprint, Code.LaptopUsbInterface, Code.LaptopTouchBar],
  30101: [Code.LaptopWifi, Code.LaptopBlueTooth, Code.LaptopKeyboard, Code.LaptopTouchPanel, Code.LaptopMic, Code.LaptopCamera, Code.LaptopFingerprint, Code.LaptopUsbInterface],
};

/** The fixed clock of the session. */
export const SESSION_TIME = Date.UTC(2026, 11, 16, 8, 0, 0);

/** Interactive results as an inspector might leave them: the camera failed, the rest passed. */
export function fixedManualResults(): ManualResultMap {
  const at = (minutes: number) => SESSION_TIME + minutes * 60_000;
  const oss = 'http://127.0.0.1:18080/oss/opt-app/laptop-inspection/snapshot/1765872000000abc';
  return {
    LaptopKeyboard: { result: R.Pass, inspectionDt: at(1), screenShotUrl: `${oss}/keyboard.png` },
    LaptopTouchPanel: { result: R.Pass, inspectionDt: at(2) },
    LaptopTouchScreen: { result: R.Pass, inspectionDt: at(2) },
    LaptopLoudSpeaker: { result: R.Pass, inspectionDt: at(3) },
    LaptopMic: { result: R.Pass, inspectionDt: at(3), micSoundFileUrl: `${oss}/mic.webm` },
    LaptopCamera: { result: R.UnPass, inspectionDt: at(4), screenShotUrl: `${oss}/camera.png` },
    LaptopUsbInterface: { result: R.Pass, inspectionDt: at(5) },
    LaptopTouchBar: { result: R.Pass, inspectionDt: at(6) },
  };
}

export function scriptCatalogue(fake: FakeBridge) {
  return scriptGateway(fake, {
    [GatewayPath.mappingModel]: (body: Record<string, unknown>) => {
      const products = CATALOGUE[String(body.DeviceInfo_Model)] ?? [];
      if (products.length === 0) return envelopeOf(null, 3001, '未匹配到对应型号');
      if (products.length > 1) return envelopeOf({ chooseProductList: products });
      return envelopeOf(products[0]);
    },
    [GatewayPath.appProperty]: (body: Record<string, unknown>) =>
      envelopeOf((PRODUCT_ITEMS[Number(body.productId)] ?? []).map((code, id) => ({ code, id, name: code }))),
    [GatewayPath.graphicsCard]: () => envelopeOf({ isDiscreteGraphics: false }),
  });
}

export interface SessionOutcome {
  model: LaptopInspectionModel;
  built: BuiltReportPayload | undefined;
  matching: 'one' | 'several' | 'none';
}

/** Needs a fake bridge installed and Date faked at `SESSION_TIME`. */
export async function runScriptedSession(fake: FakeBridge, machine: string): Promise<SessionOutcome> {
  presentMachine(fake, machine);
  scriptCatalogue(fake);
  const { result } = renderHook(() => useLaptopInspectionInfo(OSType.Mac));
  await waitFor(() => expect(result.current.info.autoResults).toBeDefined());
  const seen: { matching: SessionOutcome['matching'] } = { matching: 'one' };
  await act(async () => {
    await result.current.matchGraphicsCards();
    await result.current.getMappingProduct({
      showProductDialog: () => (seen.matching = 'several'),
      showMatchingError: () => (seen.matching = 'none'),
    });
  });
  if (seen.matching === 'several') {
    const first = result.current.info.matchedProductList[0];
    act(() => result.current.setSelectedProduct(first));
  }
  await waitFor(() => expect(result.current.inspectionItems).toBeDefined());
  act(() => result.current.setManualInspectionResults(fixedManualResults(), false));
  let built: BuiltReportPayload | undefined;
  await act(async () => {
    built = await result.current.transformCreateReportParams(Env.PROD, { appName: 'Kelvra', appVersion: '2.1.4' });
  });
  return { model: result.current, built, matching: seen.matching };
}
