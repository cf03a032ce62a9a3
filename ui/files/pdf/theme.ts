import type { IssueType } from '../../model/result';

// A4 portrait in PDF points, y growing upwards from the bottom edge.
export const PAGE_WIDTH = 595.28;
export const PAGE_HEIGHT = 841.89;
export const MARGIN = 58;
export const CONTENT_WIDTH = 479.28;
export const RIGHT_EDGE = MARGIN + CONTENT_WIDTH;
/** Where a new page's cursor starts, 64 below the top edge. */
export const TOP = 777.89;
/** A piece that would end below this starts a new page. */
export const BOTTOM = 70;
export const FOOTER_RULE_Y = 44;

export const PALETTE = {
  ink: '#1f1b17',
  muted: '#57504a',
  subtle: '#7a7166',
  line: '#e8e0d3',
  soft: '#f6f1e8',
  clay: '#a85a27',
  spark: '#e2703a',
  amber: '#f2a35e',
  night: '#1a1613',
  cream: '#f6efe4',
  creamMuted: '#bdb3a4',
  success: '#3f7a3a',
  white: '#ffffff',
} as const;

export const BAND_UP_BOX = '#fbeadc';

/** The light theme's issue colours: paper is light. */
export const ISSUE_COLOURS: Record<IssueType, string> = {
  grammar: '#c0392b',
  vocabulary: '#b7791f',
  spelling: '#c2417a',
  punctuation: '#6f7d1f',
  style: '#a85a27',
  coherence: '#3d7d4c',
  task: '#8d4f9e',
};
