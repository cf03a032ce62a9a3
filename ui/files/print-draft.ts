import { bridge } from '../bridge';
import type { Bridge } from '../bridge/types';
import { currentMessages } from '../i18n/locale';
import { flushEditor } from '../kit/editor-flush';
import { afterFrame } from '../kit/schedule';
import { showToast } from '../kit/toasts';
import { createStore } from '../store/store';

/** The draft the print view shows while it is being printed; null the rest of the time. */
export const printingStore = createStore<string | null>(null);

export interface PrintDeps {
  bridge: Pick<Bridge, 'printPage'>;
  notify: (message: string) => void;
  log: (message: string, error: unknown) => void;
}

const DEPS: PrintDeps = {
  bridge,
  notify: (message) => showToast(message, { tone: 'error' }),
  log: (message, error) => console.error(message, error),
};

// The print view is drawn by the next frame; the web view lays the page out for print from what is there then.
const drawn = () => new Promise<void>((done) => afterFrame(done));

/**
 * Prints the draft through the system print dialog: its words saved first, then the print view filled with it for
 * as long as the dialog and the printing take. True when it went to the printer; a cancelled dialog says nothing.
 */
export async function printDraft(docId: string, deps: PrintDeps = DEPS): Promise<boolean> {
  // A second press while the dialog is up would stack another.
  if (printingStore.get() !== null) return false;
  flushEditor();
  printingStore.set(docId);
  try {
    await drawn();
    return await deps.bridge.printPage();
  } catch (error) {
    deps.log('Printing failed', error);
    const m = currentMessages();
    if (m) deps.notify(m.print.failed);
    return false;
  } finally {
    printingStore.set(null);
  }
}
