import { describe, expect, it } from 'vitest';
import { AudioBufferPlayer, type PlayerAudioContext, type PlayerNotice } from './AudioBufferPlayer';
import { FakeAudioContext, type FakeAudioContextOptions, fakeBuffer } from './fakeAudioContext';

function setUp(options?: FakeAudioContextOptions) {
  const context = new FakeAudioContext(options);
  const player = new AudioBufferPlayer(context as unknown as PlayerAudioContext);
  const notices: PlayerNotice[] = [];
  (['play', 'pause', 'ended'] as const).forEach((notice) => player.on(notice, () => notices.push(notice)));
  return { context, player, notices };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('sound played from a decoded buffer', () => {
  it('plays from the start, times by the audio clock, and picks up where a pause left it', () => {
    const { context, player, notices } = setUp();
    context.currentTime = 5;
    player.load(fakeBuffer(101));
    expect(player.duration).toBe(101);
    player.play();
    expect(player.playing).toBe(true);
    expect(context.lastSource?.startedAt).toEqual({ when: 0, offset: 0 });
    expect(context.lastSource?.connected).toBe(true);

    context.currentTime = 17.5;
    expect(player.currentTime).toBeCloseTo(12.5);
    player.pause();
    expect(context.sources[0].stopped).toBe(true);
    expect(context.sources[0].connected).toBe(false);
    context.currentTime = 40;
    expect(player.currentTime).toBeCloseTo(12.5);

    player.play();
    expect(context.sources).toHaveLength(2);
    expect(context.lastSource?.startedAt?.offset).toBeCloseTo(12.5);
    context.currentTime = 42;
    expect(player.currentTime).toBeCloseTo(14.5);
    expect(notices).toEqual(['play', 'pause', 'play']);
  });

  it('asked to play before the sound is there, starts once it is loaded', () => {
    const { context, player, notices } = setUp();
    player.play();
    expect(player.playing).toBe(false);
    expect(player.duration).toBeNaN();
    player.load(fakeBuffer(3));
    expect(player.playing).toBe(true);
    expect(context.sources).toHaveLength(1);
    expect(notices).toEqual(['play']);
  });

  it('stands paused at the end when the sound runs out; played again it starts over', () => {
    const { context, player, notices } = setUp();
    player.load(fakeBuffer(4));
    player.play();
    context.currentTime = 4.2;
    expect(player.currentTime).toBe(4);
    context.lastSource?.end();
    expect(player.playing).toBe(false);
    expect(player.currentTime).toBe(4);
    expect(notices).toEqual(['play', 'ended']);

    player.play();
    expect(context.lastSource?.startedAt?.offset).toBe(0);
    expect(player.currentTime).toBe(0);
  });

  it('a stopped source ending late is not taken for the end of the sound', () => {
    const { context, player, notices } = setUp();
    player.load(fakeBuffer(10));
    player.play();
    const first = context.lastSource!;
    context.currentTime = 2;
    player.pause();
    first.end();
    expect(notices).toEqual(['play', 'pause']);
    expect(player.currentTime).toBe(2);
  });

  it('in a suspended context, starts when the resume is granted; until then it does not count as playing', async () => {
    const { context, player, notices } = setUp({ state: 'suspended', resumable: false });
    player.load(fakeBuffer(10));
    player.play();
    await flush();
    expect(player.playing).toBe(false);
    expect(context.sources).toHaveLength(0);
    expect(notices).toEqual([]);

    // Played again within a gesture, the resume is allowed.
    context.resumable = true;
    player.play();
    await flush();
    expect(context.resumeCalls).toBe(2);
    expect(player.playing).toBe(true);
    expect(notices).toEqual(['play']);
  });

  it('paused while waiting for the context, does not start when it resumes', async () => {
    const { context, player } = setUp({ state: 'suspended' });
    player.load(fakeBuffer(10));
    player.play();
    player.pause();
    await flush();
    expect(context.state).toBe('running');
    expect(player.playing).toBe(false);
    expect(context.sources).toHaveLength(0);
  });

  it('disposed, stops, lets the sound go, closes its context and starts nothing more', async () => {
    const { context, player, notices } = setUp({ state: 'suspended' });
    player.load(fakeBuffer(10));
    player.play();
    player.dispose();
    await flush();
    expect(context.closed).toBe(true);
    expect(context.sources).toHaveLength(0);
    expect(player.duration).toBeNaN();

    const running = setUp();
    running.player.load(fakeBuffer(10));
    running.player.play();
    running.player.dispose();
    expect(running.context.sources[0].stopped).toBe(true);
    expect(running.context.closed).toBe(true);
    running.player.play();
    expect(running.context.sources).toHaveLength(1);
    expect(notices).toEqual([]);
  });
});
