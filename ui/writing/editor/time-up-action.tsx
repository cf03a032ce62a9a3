import { useEffect } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { flushEditor } from '../../kit/editor-flush';
import { Icon } from '../../kit/icon';
import { openOverlay } from '../../kit/overlays';
import { useStore } from '../../store/use-store';
import { timeUpStore, whenQuiet } from './time-up';

/**
 * The end of an exam-conditions session, in the editor and out of the way of the keys: the action opens the assess
 * dialog at once; otherwise it opens by itself when the student stops typing. Leaving the draft drops it.
 */
export function TimeUpAction({ docId }: { docId: string }) {
  const { m } = useTexts();
  const due = useStore(timeUpStore) === docId;

  const open = (asked: boolean) => {
    timeUpStore.set(null);
    flushEditor();
    openOverlay({ assess: asked ? { docId } : { docId, atTimeUp: true } });
  };

  useEffect(() => {
    if (!due) return;
    return whenQuiet(() => open(false));
  }, [due, docId]);

  useEffect(
    () => () => {
      if (timeUpStore.get() === docId) timeUpStore.set(null);
    },
    [docId],
  );

  if (!due) return null;
  return (
    <div class="time-up-action">
      <button type="button" class="button button-primary" onMouseDown={(event) => event.preventDefault()} onClick={() => open(true)}>
        <Icon name="sparkle" size={16} />
        {m.editor.exam.assessNow}
      </button>
    </div>
  );
}
