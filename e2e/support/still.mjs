// A screen at rest, as an expression for the page (WebDriver and Playwright alike): no entrance of the interface
// still under way (the root's `data-settling`, for motion drawn from script) and no finite CSS animation or
// transition running. Spinners and orbits run for ever and are left alone.
export const STILL_SCREEN = `!document.documentElement.hasAttribute('data-settling') &&
  document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().endTime === Infinity)`;
