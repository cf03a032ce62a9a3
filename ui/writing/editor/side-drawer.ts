import { useEffect, useState, type MutableRef } from 'preact/hooks';

/** The least a sheet should hold beside the side panel, in characters of the page's text. */
export const LEAST_LINE_CHARS = 60;
// English prose set in the page faces averages about half an em per character, spaces included.
const CHAR_EM = 0.5;

export interface SheetRoom {
  /** The editor body's width. */
  body: number;
  /** The open widths of the rails; the left one counts only while it is shown. */
  left: number;
  right: number;
  /** The stage's horizontal padding around the page column, and the column's widest. */
  stagePadding: number;
  columnMax: number;
  /** The page text's size in pixels. */
  fontSize: number;
}

/** Whether the side panel beside the page would leave the sheet narrower than a comfortable line. */
export function wantsDrawer(room: SheetRoom): boolean {
  const sheet = Math.min(room.columnMax, room.body - room.left - room.right - room.stagePadding);
  return sheet < LEAST_LINE_CHARS * CHAR_EM * room.fontSize;
}

const px = (value: string): number => {
  const n = Number.parseFloat(value);
  return Number.isFinite(n) ? n : 0;
};

/** Reads the room from the laid-out editor: the widths come from its style sheet, never from copies here. */
function measure(body: HTMLElement, leftShown: boolean): SheetRoom | null {
  const scroll = body.querySelector<HTMLElement>('.stage-scroll');
  const column = body.querySelector<HTMLElement>('.stage-column');
  const page = body.querySelector<HTMLElement>('.manuscript');
  if (!scroll || !column || !page) return null;
  const vars = getComputedStyle(body);
  const pad = getComputedStyle(scroll);
  const max = px(getComputedStyle(column).maxWidth);
  return {
    body: body.clientWidth,
    left: leftShown ? px(vars.getPropertyValue('--left-open')) : 0,
    right: px(vars.getPropertyValue('--right-open')),
    stagePadding: px(pad.paddingLeft) + px(pad.paddingRight),
    columnMax: max > 0 ? max : Number.POSITIVE_INFINITY,
    fontSize: px(getComputedStyle(page).fontSize),
  };
}

/** True while the editor (`drawn` once its body is on the page) is too narrow for the side panel beside the page: it then opens over the page. */
export function useSideDrawer(bodyRef: MutableRef<HTMLElement | null>, leftShown: boolean, fontSize: number, drawn: boolean): boolean {
  const [drawer, setDrawer] = useState(false);
  useEffect(() => {
    const body = bodyRef.current;
    if (!body) return;
    const update = () => {
      const room = measure(body, leftShown);
      if (room) setDrawer(wantsDrawer(room));
    };
    update();
    const observer = new ResizeObserver(update);
    observer.observe(body);
    return () => observer.disconnect();
  }, [leftShown, fontSize, drawn]);
  return drawer;
}
