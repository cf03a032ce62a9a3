import { windowOps } from '../bridge';
import { createStore } from '../store/store';

/**
 * What a screen reader is told, kept apart from what the screen shows. WebKitGTK 2.50 (GTK 3) sends no event when
 * text inside a live region changes or an inline element is added to it; it does when a block element is inserted
 * into a polite region, or an element with the alert role is inserted anywhere. So every message is a new element,
 * drawn by `AnnouncerRegions`, and lives only long enough to be read. The engine also leaves everything behind an
 * open modal dialog out of the tree, so a message goes into the regions of the topmost dialog (its scope), or of
 * the page when none is open.
 * The screen reader Debian 12 ships (Orca 43) ignores both events from a WebKitGTK page and reads only what the
 * desktop window itself shows as a notification, so in the desktop program each message goes there too.
 */
export interface Announcement {
  id: number;
  text: string;
  /** Warnings and failures interrupt; the rest wait their turn. */
  urgent: boolean;
  /** The dialog whose regions carry it; null for the page's own. */
  scope: object | null;
}

export const announcementsStore = createStore<readonly Announcement[]>([]);

/** The open dialogs that hold regions of their own, the topmost last. */
export const announcerScopes = createStore<readonly object[]>([]);

/** Long enough for a screen reader to pick the element up; it is read from the event, not from the tree. */
export const ANNOUNCEMENT_MS = 7000;
const KEPT = 3;
let lastId = 0;

export function announce(text: string, { urgent = false }: { urgent?: boolean } = {}): void {
  const message = text.trim();
  if (!message) return;
  const scopes = announcerScopes.get();
  const item: Announcement = { id: ++lastId, text: message, urgent, scope: scopes[scopes.length - 1] ?? null };
  announcementsStore.set((list) => [...list.slice(-(KEPT - 1)), item]);
  windowOps.announce(message).catch(() => undefined);
  setTimeout(() => announcementsStore.set((list) => (list.includes(item) ? list.filter((a) => a !== item) : list)), ANNOUNCEMENT_MS);
}

/** A dialog's regions take the messages from now until it closes; the answer gives them back. */
export function openAnnouncerScope(scope: object): () => void {
  announcerScopes.set((list) => [...list, scope]);
  return () => announcerScopes.set((list) => list.filter((s) => s !== scope));
}
