import { useEffect, useState } from 'preact/hooks';
import { fmt } from '../i18n/formatters';
import { useTexts } from '../i18n/use-texts';
import { postponeLinked, resolveLinked, type LinkedChoice } from '../library/file-actions';
import { library } from '../library/library';
import { baseName } from '../library/manuscript';
import type { LinkedQuestion } from '../library/model';
import { Icon } from '../kit/icon';
import { Modal, ModalHeader } from '../kit/modal';
import { useStore } from '../store/use-store';
import './linked-file-dialog.css';

const CHOICES: readonly LinkedChoice[] = ['keepBoth', 'useFile', 'keepDraft'];

function Question({ question }: { question: LinkedQuestion }) {
  const { m } = useTexts();
  const t = m.linkedFile;
  const [busy, setBusy] = useState<LinkedChoice | null>(null);
  const file = baseName(question.path);
  const title = fmt(question.reason === 'changed' ? t.changedTitle : t.olderTitle, { file });
  const later = () => {
    if (busy === null) postponeLinked(question);
  };
  async function choose(choice: LinkedChoice) {
    if (busy !== null) return;
    setBusy(choice);
    await resolveLinked(question, choice);
    setBusy(null);
  }
  return (
    <Modal label={title} width={560} class="linked-file-dialog" onClose={later} dismissable={busy === null}>
      <ModalHeader
        title={title}
        subtitle={question.reason === 'changed' ? t.changedBody : t.olderBody}
        onClose={later}
        closeLabel={t.later}
        closeDisabled={busy !== null}
      />
      <ul class="linked-file-choices">
        {CHOICES.map((choice) => (
          <li key={choice}>
            <button
              type="button"
              class="linked-file-choice"
              data-choice={choice}
              disabled={busy !== null}
              aria-busy={busy === choice}
              onClick={() => void choose(choice)}
            >
              <span class="linked-file-choice-name">{t[choice]}</span>
              <span class="linked-file-choice-detail">{fmt(t[`${choice}Detail`], { file })}</span>
            </button>
          </li>
        ))}
      </ul>
      <footer class="linked-file-foot">
        <button type="button" class="button button-quiet" disabled={busy !== null} onClick={later}>
          <Icon name="close" size={16} />
          {t.later}
        </button>
      </footer>
    </Modal>
  );
}

/** A save finds the change while the student types: the dialog waits until the keys have stopped this long. */
export const QUIET_MS = 2000;

/** True once no key has been pressed for `QUIET_MS`, counting from when it is first asked. */
function useQuiet(): boolean {
  const [quiet, setQuiet] = useState(false);
  useEffect(() => {
    let timer = setTimeout(() => setQuiet(true), QUIET_MS);
    const onKey = () => {
      clearTimeout(timer);
      timer = setTimeout(() => setQuiet(true), QUIET_MS);
    };
    window.addEventListener('keydown', onKey, true);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('keydown', onKey, true);
    };
  }, []);
  return quiet;
}

// A file found changed by a save is asked about once the student has stopped typing, so that no key meant for the
// draft lands in the dialog; an older copy the student has just opened is asked about at once.
function WhenQuiet({ question }: { question: LinkedQuestion }) {
  const quiet = useQuiet();
  return quiet ? <Question question={question} /> : null;
}

/** Asks which words to keep when a linked draft and its file disagree; nothing is replaced until the student says. */
export function LinkedFileDialog() {
  const question = useStore(library.linkedQuestionStore);
  if (!question) return null;
  const key = `${question.docId} ${question.reason}`;
  return question.reason === 'changed' ? <WhenQuiet key={key} question={question} /> : <Question key={key} question={question} />;
}
