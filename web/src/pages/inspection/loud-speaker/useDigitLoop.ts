import { useEffect } from 'react';
import { toast } from '../../../components';
import { decodeAsset } from './audioAssets';
import { routeToChannel, type ChannelRoute } from './channelRouting';
import type { SpeakerChannel } from './digits';
import { SpeakerTexts } from './texts';

/** Plays the clip in an endless loop on one channel only, until the clip changes or the step ends. */
export function useDigitLoop(context: AudioContext | undefined, clipPath: string, channel: SpeakerChannel): void {
  useEffect(() => {
    if (!context) return undefined;
    let active = true;
    let source: AudioBufferSourceNode | undefined;
    let route: ChannelRoute | undefined;
    decodeAsset(context, clipPath).then(
      (buffer) => {
        if (!active) return;
        source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = true;
        route = routeToChannel(context, source, channel, buffer.numberOfChannels);
        source.start();
        void context.resume().catch(() => undefined);
      },
      () => {
        if (active) toast(SpeakerTexts.audioFaulty);
      },
    );
    return () => {
      active = false;
      try {
        source?.stop();
      } catch {
        // never started
      }
      route?.disconnect();
    };
  }, [context, clipPath, channel]);
}
