import { createStore } from '../store/store';

/**
 * What a screen reader is told, kept apart from what the screen shows. WebKitGTK 2.50 (GTK 3) sends no event when
 * text inside a live region changes or an inline element is added to it; it does when a block element is inserted
 * into a polite region, or an element with the alert role is inserted anywhere. So every message is a new element,
 * drawn by `AnnouncerRegions`, and lives only long enough to be read.
 */
export interface Announcement {
  id: number;
  text: string;
  /** Warnings and failures interrupt; the rest wait their turn. */
  urgent: boolean;
}

export const announcementsStore = createStore<readonly Announcement[]>([]);

/** Long enough for a screen reader to pick the element up; it is read from the event, not from the tree. */
export const ANNOUNCEMENT_MS = 7000;
const KEPT = 3;
let lastId = 0;

export function announce(text: string, { urgent = false }: { urgent?: boolean } = {}): void {
  const message = text.trim();
  if (!message) return;
  const item: Announcement = { id: ++lastId, text: message, urgent };
  announcementsStore.set((list) => [...list.slice(-(KEPT - 1)), item]);
  setTimeout(() => announcementsStore.set((list) => (list.includes(item) ? list.filter((a) => a !== item) : list)), ANNOUNCEMENT_MS);
}
