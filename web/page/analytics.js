// Analytics: the newest events as JSON lines in the page's local storage. The game's lines are kept
// in a queue and written after the game's frame has returned.

const analyticsKey = "tessarine.analytics";
const analyticsLimit = 1000;

export function createAnalytics({ warnOnce }) {
  const analytics = { lines: null, queued: [], scheduled: false };

  function recordAnalytics(line) {
    analytics.queued.push(line);
    if (analytics.scheduled) return;
    analytics.scheduled = true;
    setTimeout(flushAnalytics, 0);
  }

  function flushAnalytics() {
    analytics.scheduled = false;
    try {
      if (analytics.lines === null) {
        const kept = localStorage.getItem(analyticsKey);
        analytics.lines = kept ? kept.split("\n").filter((line) => line) : [];
      }
      analytics.lines.push(...analytics.queued.splice(0));
      if (analytics.lines.length > analyticsLimit) analytics.lines.splice(0, analytics.lines.length - analyticsLimit);
      localStorage.setItem(analyticsKey, analytics.lines.join("\n"));
    } catch (error) {
      analytics.queued.length = 0;
      warnOnce("analytics", "Usage events cannot be kept in the browser's storage (" + error + ")");
    }
  }

  return { recordAnalytics };
}
