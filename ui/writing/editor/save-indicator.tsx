import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { baseName } from '../../library/manuscript';
import { useStore } from '../../store/use-store';
import { useEffect, useRef } from 'preact/hooks';
import { announce } from '../../kit/announcer';

export function SaveIndicator({ filePath }: { filePath: string | undefined }) {
  const { m, fmt } = useTexts();
  const state = useStore(library.saveStateStore);
  // The indicator's text changing is not reported by the engine; losing the save is, once per failure.
  const was = useRef(state);
  useEffect(() => {
    if (state === 'error' && was.current !== 'error') announce(m.editor.notSaved);
    was.current = state;
  }, [state]);
  let text: string;
  if (state === 'error') text = m.editor.notSaved;
  else if (state === 'saving') text = m.editor.saving;
  else text = filePath ? fmt(m.editor.savedFile, { file: baseName(filePath) }) : m.editor.saved;
  return (
    <div class={`save-indicator is-${state}`} title={text}>
      <span class="save-dot" aria-hidden="true" />
      <span class="save-text">{text}</span>
    </div>
  );
}
