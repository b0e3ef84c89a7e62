/** Plays sound on one chosen channel through Web Audio, and measures what each channel gets. */
import type { SpeakerChannel } from './digits';

export interface ChannelLevels {
  left: number;
  right: number;
}

export interface ChannelRoute {
  /** Root-mean-square level of each output channel over the last analysis window. */
  levels: () => ChannelLevels;
  disconnect: () => void;
}

declare global {
  interface Window {
    /** The output levels of the sound now playing on a channel (station diagnostics). */
    __kelvraOutputLevels?: () => ChannelLevels;
  }
}

const ANALYSIS_SIZE = 2048;

function rms(analyser: AnalyserNode, samples: Float32Array<ArrayBuffer>): number {
  analyser.getFloatTimeDomainData(samples);
  let sum = 0;
  for (const sample of samples) sum += sample * sample;
  return Math.sqrt(sum / samples.length);
}

/**
 * Connects `source` to the output so that only `channel` carries sound: the source is split
 * into its channels and only the matching one feeds the matching input of a stereo merger
 * (a mono source feeds it from its only channel). The other output channel stays silent.
 */
export function routeToChannel(
  context: AudioContext,
  source: AudioNode,
  channel: SpeakerChannel,
  sourceChannels: number,
): ChannelRoute {
  const splitter = context.createChannelSplitter(2);
  const merger = context.createChannelMerger(2);
  const inputIndex = channel === 'left' ? 0 : 1;
  source.connect(splitter);
  splitter.connect(merger, sourceChannels === 1 ? 0 : inputIndex, inputIndex);
  merger.connect(context.destination);

  // The meter listens to the merged output, channel by channel.
  const meterSplitter = context.createChannelSplitter(2);
  const analysers = [context.createAnalyser(), context.createAnalyser()];
  merger.connect(meterSplitter);
  analysers.forEach((analyser, index) => {
    analyser.fftSize = ANALYSIS_SIZE;
    meterSplitter.connect(analyser, index);
  });
  const samples = new Float32Array(ANALYSIS_SIZE);
  const levels = () => ({ left: rms(analysers[0], samples), right: rms(analysers[1], samples) });
  window.__kelvraOutputLevels = levels;

  return {
    levels,
    disconnect: () => {
      source.disconnect();
      splitter.disconnect();
      merger.disconnect();
      meterSplitter.disconnect();
      if (window.__kelvraOutputLevels === levels) delete window.__kelvraOutputLevels;
    },
  };
}
