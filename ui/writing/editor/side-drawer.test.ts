import { describe, expect, it } from 'vitest';
import { wantsDrawer, type SheetRoom } from './side-drawer';

// The editor's rails and stage as its style sheet sets them below and above 1260 px.
const narrow = { left: 220, right: 296, stagePadding: 64, columnMax: 780 };
const wide = { left: 250, right: 324, stagePadding: 64, columnMax: 780 };

describe('the side panel as a drawer', () => {
  it.each<[string, SheetRoom, boolean]>([
    ['the smallest window, both panels shown', { body: 980, ...narrow, fontSize: 19 }, true],
    ['the smallest window, outline closed', { body: 980, ...narrow, left: 0, fontSize: 19 }, false],
    ['1080 px, both panels shown', { body: 1080, ...narrow, fontSize: 19 }, true],
    ['1259 px, both panels shown', { body: 1259, ...narrow, fontSize: 19 }, false],
    ['1280 px, both panels shown', { body: 1280, ...wide, fontSize: 19 }, false],
    ['1280 px at the largest text size', { body: 1280, ...wide, fontSize: 24 }, true],
    ['1280 px at the smallest text size', { body: 1280, ...wide, fontSize: 15 }, false],
    ['a very wide window, where the page stops at its widest', { body: 2400, ...wide, fontSize: 24 }, false],
  ])('%s: drawer %s', (_, room, drawer) => {
    expect(wantsDrawer(room)).toBe(drawer);
  });
});
