import { useMemo, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { prefsStore, setPrefs, toggleTheme } from '../../prefs/store';
import { useStore } from '../../store/use-store';
import { openManuscript } from '../../library/file-actions';
import { assessDraft, exportDraft, saveDraftAs } from '../../writing/editor/draft-actions';
import { openFind } from '../../writing/editor/find';
import { toggleFocusMode } from '../../writing/editor/focus-mode';
import { Icon } from '../../kit/icon';
import { Modal } from '../../kit/modal';
import { navigate, navStore } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { printDraft } from '../../files/print-draft';
import { requestRecentlyDeleted } from '../../screens/drafts/recently-deleted-request';
import { filterCommands, paletteCommands, type CommandActions } from './commands';

const ACTIONS: CommandActions = {
  newSession: () => openOverlay({ setup: {} }),
  assess: (docId) => assessDraft(docId),
  toggleTimer: () => {
    import('../../writing/timer/page-timer').then(
      (timer) => timer.toggleTimer(),
      (error: unknown) => console.error('The timer could not be loaded', error),
    );
  },
  toggleChecks: () => setPrefs({ instantChecks: prefsStore.get().instantChecks === false }),
  find: () => openFind('find'),
  toggleFocus: toggleFocusMode,
  saveAs: (docId) => void saveDraftAs(docId),
  exportDoc: (docId) => exportDraft(docId),
  print: (docId) => void printDraft(docId),
  recentlyDeleted: () => {
    requestRecentlyDeleted();
    navigate({ screen: 'drafts' });
  },
  openFile: () => void openManuscript(),
  toggleTheme,
  go: (screen) => navigate({ screen }),
};

const close = () => openOverlay({ commands: false });

/** The command palette; rebuilt at every opening, so its list always fits the current screen. */
export function CommandPalette() {
  const { m } = useTexts();
  const nav = useStore(navStore);
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState(0);
  const list = useRef<HTMLUListElement>(null);
  const commands = useMemo(() => paletteCommands(nav, m, ACTIONS), [nav, m]);
  const shown = filterCommands(commands, query);
  const current = Math.min(selected, shown.length - 1);

  const run = (index: number) => {
    const command = shown[index];
    if (!command) return;
    close();
    // After the palette has gone and the focus is back on the screen, so that a command's own dialog finds it there.
    setTimeout(command.run, 0);
  };

  const move = (step: number) => {
    const next = Math.max(0, Math.min(shown.length - 1, current + step));
    setSelected(next);
    list.current?.children[next]?.scrollIntoView({ block: 'nearest' });
  };

  return (
    <Modal label={m.nav.commands} width={560} class="palette" onClose={close}>
      <div class="palette-search">
        <Icon name="search" />
        <input
          type="text"
          role="combobox"
          aria-expanded="true"
          aria-controls="palette-list"
          aria-activedescendant={shown[current] ? `palette-${shown[current].id}` : undefined}
          aria-label={m.nav.commands}
          placeholder={m.commands.placeholder}
          value={query}
          autocomplete="off"
          spellcheck={false}
          onInput={(event) => {
            setQuery(event.currentTarget.value);
            setSelected(0);
          }}
          onKeyDown={(event) => {
            if (event.key === 'ArrowDown') {
              event.preventDefault();
              move(1);
            } else if (event.key === 'ArrowUp') {
              event.preventDefault();
              move(-1);
            } else if (event.key === 'Enter') {
              event.preventDefault();
              run(current);
            }
          }}
        />
      </div>
      {shown.length === 0 ? (
        <p class="palette-empty">{m.commands.empty}</p>
      ) : (
        <ul class="palette-list" id="palette-list" role="listbox" aria-label={m.nav.commands} ref={list}>
          {shown.map((command, i) => (
            <li
              key={command.id}
              id={`palette-${command.id}`}
              role="option"
              aria-selected={i === current}
              class="palette-item"
              onMouseMove={() => i !== current && setSelected(i)}
              onClick={() => run(i)}
            >
              <Icon name={command.icon} size={17} />
              <span class="palette-text">{command.text}</span>
              {command.kbd && <kbd>{command.kbd}</kbd>}
            </li>
          ))}
        </ul>
      )}
      <section class="palette-keys" aria-label={m.commands.keysTitle}>
        <h3>{m.commands.keysTitle}</h3>
        <dl>
          {m.commands.keys.map(([keys, what]) => (
            <div key={keys}>
              <dt>
                <kbd>{keys}</kbd>
              </dt>
              <dd>{what}</dd>
            </div>
          ))}
        </dl>
      </section>
    </Modal>
  );
}
