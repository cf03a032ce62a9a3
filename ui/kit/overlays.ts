import { createStore } from '../store/store';
import type { ExamId, TaskId } from '../model/tasks';

export type SetupStep = 0 | 1 | 2;

/** Where the new-session dialog starts; every field is optional. */
export interface SetupSeed {
  exam?: ExamId;
  task?: TaskId;
  templateId?: string;
  step?: SetupStep;
}

export interface DocOverlay {
  docId: string;
}

export interface AssessOverlay extends DocOverlay {
  /** Opened by the end of an exam-conditions session while the student may still be typing, not by a request. */
  atTimeUp?: boolean;
}

/** The dialogs over the current screen, drawn in this order, each later one above the earlier. */
export interface OverlayState {
  setup: SetupSeed | null;
  assess: AssessOverlay | null;
  exportDoc: DocOverlay | null;
  commands: boolean;
}

export type OverlayFields = { [K in keyof OverlayState]?: OverlayState[K] | null | false };

export const CLOSED: OverlayState = { setup: null, assess: null, exportDoc: null, commands: false };

export const overlayStore = createStore<OverlayState>(CLOSED);

/** Merges the given fields; null or false closes that dialog. */
export function openOverlay(fields: OverlayFields): void {
  overlayStore.set((old) => {
    const next: OverlayState = { ...old };
    if ('setup' in fields) next.setup = fields.setup || null;
    if ('assess' in fields) next.assess = fields.assess || null;
    if ('exportDoc' in fields) next.exportDoc = fields.exportDoc || null;
    if ('commands' in fields) next.commands = fields.commands === true;
    return next;
  });
}

/**
 * Ctrl N. Over the command palette it does what the palette's own "New session" does: the palette goes first and the
 * dialog opens once the focus is back on the screen. Over any other dialog it does nothing, since a modal dialog
 * holds the keys and a new one under it could not take them.
 */
export function newSessionFromKeyboard(): void {
  const open = overlayStore.get();
  if (open.setup || open.assess || open.exportDoc) return;
  if (!open.commands) {
    openOverlay({ setup: {} });
    return;
  }
  openOverlay({ commands: false });
  setTimeout(() => openOverlay({ setup: {} }), 0);
}
