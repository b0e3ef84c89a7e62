// Installed in the inspection page before the test page mounts, so its key-down listener runs
// before the page's own: the key-down time is when the page first learns of the key. (The
// event's timeStamp is of no use here: on WebKitGTK under X it runs several milliseconds, at
// times over 20 ms, ahead of the page's clock.) Painted: the task after the next animation
// frame, which runs once that frame's rendering and painting are done. Sent as source to the
// page (station.pageValue); the delays collect in window.__paintDelays.
export const installPaintProbe = () => {
  window.__paintDelays = [];
  window.addEventListener(
    'keydown',
    () => {
      const down = performance.now();
      performance.mark('key-down');
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          performance.mark('key-painted');
          window.__paintDelays.push(performance.now() - down);
        };
        channel.port2.postMessage(0);
      });
    },
    true,
  );
  return true;
};
