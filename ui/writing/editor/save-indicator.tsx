import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { baseName } from '../../library/manuscript';
import { useStore } from '../../store/use-store';

export function SaveIndicator({ filePath }: { filePath: string | undefined }) {
  const { m, fmt } = useTexts();
  const state = useStore(library.saveStateStore);
  let text: string;
  if (state === 'error') text = m.editor.notSaved;
  else if (state === 'saving') text = m.editor.saving;
  else text = filePath ? fmt(m.editor.savedFile, { file: baseName(filePath) }) : m.editor.saved;
  return (
    <div class={`save-indicator is-${state}`} title={text} role="status">
      <span class="save-dot" aria-hidden="true" />
      <span class="save-text">{text}</span>
    </div>
  );
}
