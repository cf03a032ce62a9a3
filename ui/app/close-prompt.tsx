import { useEffect, useState } from 'preact/hooks';
import { bridge } from '../bridge';
import { errorText } from '../bridge/errors';
import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { baseName, manuscriptText } from '../library/manuscript';
import { useStore } from '../store/use-store';
import { closePromptStore, closeWithoutSaving, saveAndClose } from './close-guard';
import { Modal, ModalHeader } from '../kit/modal';
import { saveFailureText } from './save-alert';

/**
 * Asked when the window is closed while the library cannot be saved: try again, keep the draft as a `.writer` copy
 * elsewhere, or close and lose what was not saved.
 */
export function ClosePrompt() {
  const open = useStore(closePromptStore);
  if (!open) return null;
  return <ClosePromptDialog />;
}

function ClosePromptDialog() {
  const texts = useTexts();
  const { m, fmt } = texts;
  const error = useStore(library.saveErrorStore);
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState<string | null>(null);
  // Copies made from this prompt: once every unsaved draft has one, nothing is lost by closing.
  const [copied] = useState(() => new Set<string>());
  const unsaved = library.unsavedDocuments().filter((doc) => !copied.has(`${doc.id}@${doc.updatedAt}`));
  const dismiss = () => closePromptStore.set(false);

  // A retry that gets through while the student reads this closes the window they asked to close.
  useEffect(() => {
    if (error === null && library.isSaved()) void saveAndClose().catch(() => undefined);
  }, [error]);

  const run = async (work: () => Promise<void>) => {
    setBusy(true);
    try {
      await work();
    } finally {
      setBusy(false);
    }
  };

  const tryAgain = () =>
    run(async () => {
      setNote(null);
      await saveAndClose().catch(() => undefined);
    });

  const saveCopy = () =>
    run(async () => {
      const doc = unsaved[0];
      if (!doc) return;
      try {
        const path = await bridge.saveText('writer', doc.title, manuscriptText(doc), {
          title: m.saving.saveCopyTitle,
          label: m.exportDialog.fileLabel,
        });
        if (!path) return;
        copied.add(`${doc.id}@${doc.updatedAt}`);
        if (unsaved.length === 1) closeWithoutSaving();
        else setNote(fmt(m.saving.copySaved, { file: baseName(path) }));
      } catch (failure) {
        console.error('The copy could not be saved', errorText(failure));
        setNote(m.saving.copyFailed);
      }
    });

  return (
    <Modal label={m.saving.closeTitle} width={520} class="close-prompt" onClose={dismiss} dismissable={!busy}>
      <ModalHeader title={m.saving.closeTitle} subtitle={m.saving.closeBody} onClose={dismiss} closeLabel={m.common.cancel} closeDisabled={busy} />
      <div class="close-prompt-body">
        {error !== null && <p class="close-prompt-reason">{saveFailureText(texts, error)}</p>}
        {note !== null && (
          <p class="close-prompt-note" role="status">
            {note}
          </p>
        )}
        <div class="close-prompt-actions">
          <button type="button" class="button button-primary" disabled={busy} onClick={() => void tryAgain()}>
            {m.saving.tryAgain}
          </button>
          {unsaved.length > 0 && (
            <button type="button" class="button" disabled={busy} onClick={() => void saveCopy()}>
              {m.saving.saveCopy}
            </button>
          )}
          <button type="button" class="button button-danger" disabled={busy} onClick={closeWithoutSaving}>
            {m.saving.closeAnyway}
          </button>
        </div>
      </div>
    </Modal>
  );
}
