import { currentMessages } from '../../i18n/locale';
import { library } from '../../library/library';
import { afterFrame } from '../../kit/schedule';
import { showToast } from '../../kit/toasts';
import { editorStats } from '../stats/editor-stats';
import { bindTimer, detachTimer, startTimer, timerStore } from '../timer/page-timer';
import type { SessionDeps } from './session';
import { timeUpStore } from './time-up';

const WARNING_MS = 6000;

/** The page's own library, timer, notices, frames and editing engine, as an open manuscript uses them. */
export const sessionDeps: SessionDeps = {
  getDocument: library.getDocument,
  updateDocument: library.updateDocument,
  stats: editorStats,
  timer: { state: () => timerStore.get(), start: startTimer, bind: bindTimer, detach: detachTimer },
  notify(note) {
    const m = currentMessages();
    if (!m) return;
    if (note === 'target') showToast(m.editor.targetToast);
    else showToast(note === 'five' ? m.editor.fiveMinutes : m.editor.timeUp, { ms: WARNING_MS, urgent: true });
  },
  examEnd(docId) {
    const m = currentMessages();
    if (m) showToast(m.editor.exam.timeUp, { ms: WARNING_MS, urgent: true });
    timeUpStore.set(docId);
  },
  // Just after the next frame is drawn: the keystroke's frame shows the text without waiting for the counters,
  // which follow on the frame after.
  frame: afterFrame,
  later(work, ms) {
    const id = setTimeout(work, ms);
    return () => clearTimeout(id);
  },
  // execCommand is deprecated in WebKitGTK 2.50 and in Chromium alike, yet has no successor for contenteditable;
  // it goes only when the editor keeps its own document model.
  exec: (command, value) => document.execCommand(command, false, value),
  carets: new Map(),
};
