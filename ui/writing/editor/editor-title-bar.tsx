import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import type { Document } from '../../library/document';
import { AppMark } from '../../kit/brand';
import { Icon } from '../../kit/icon';
import { Menu, type MenuEntry } from '../../kit/menu';
import { TimerPill } from '../timer/timer-pill';
import { taskLabel } from '../../model/tasks';
import { SaveIndicator } from './save-indicator';
import { WindowButtons } from '../../kit/window-buttons';
import { WordsPill } from './words-pill';

export interface DraftActions {
  back: () => void;
  assess: () => void;
  latestReport: () => void;
  saveAs: () => void;
  exportCopy: () => void;
  duplicate: () => void;
  toggleFocus: () => void;
  toggleOutline: () => void;
  toggleSidePanel: () => void;
  leaveExam: () => void;
  remove: () => void;
}

export function EditorTitleBar({ doc, focusMode, assessing, actions }: {
  doc: Document;
  focusMode: boolean;
  assessing: boolean;
  actions: DraftActions;
}) {
  const { m } = useTexts();
  const menu = m.editor.menu;
  const exam = doc.examConditions === true;
  // In exam conditions the panels stay shut: their place in the menu is the way back to them.
  const panels: MenuEntry[] = exam
    ? [{ icon: 'eye', label: m.editor.exam.leave, onSelect: actions.leaveExam }]
    : [
        { icon: 'panel-left', label: menu.outline, onSelect: actions.toggleOutline },
        { icon: 'panel-right', label: menu.sidePanel, onSelect: actions.toggleSidePanel },
      ];
  const entries: MenuEntry[] = [
    ...(doc.assessments.length > 0
      ? [{ icon: 'chart', label: menu.latestReport, onSelect: actions.latestReport } as const, { kind: 'separator' } as const]
      : []),
    { icon: 'save', label: menu.saveAs, kbd: 'Ctrl Shift S', onSelect: actions.saveAs },
    { icon: 'share', label: menu.export, onSelect: actions.exportCopy },
    { icon: 'copy', label: menu.duplicate, onSelect: actions.duplicate },
    { kind: 'separator' },
    { icon: focusMode ? 'focus-leave' : 'focus', label: focusMode ? menu.leaveFocus : menu.focus, kbd: 'Ctrl Shift F', onSelect: actions.toggleFocus },
    ...panels,
    { kind: 'separator' },
    { icon: 'trash', label: menu.delete, danger: true, onSelect: actions.remove },
  ];

  return (
    <header class="editor-bar" data-drag-region>
      <div class="editor-bar-start">
        <button type="button" class="icon-button editor-back" title={m.editor.back} aria-label={m.editor.back} onClick={actions.back}>
          <Icon name="arrow-left" size={18} />
        </button>
        <AppMark class="editor-mark fades" />
        <input
          class="editor-title fades"
          value={doc.title}
          placeholder={m.editor.titlePlaceholder}
          aria-label={m.editor.titleLabel}
          spellcheck={false}
          onInput={(event) => library.updateDocument(doc.id, { title: event.currentTarget.value })}
        />
        <span class="exam-chip fades">{taskLabel(m, doc)}</span>
      </div>
      <div class="editor-bar-centre">
        <TimerPill />
        {exam && (
          <span class="exam-label" title={m.editor.exam.about}>
            {m.editor.exam.label}
          </span>
        )}
        <WordsPill target={exam ? 0 : doc.target} />
      </div>
      <div class="editor-bar-end">
        <SaveIndicator filePath={doc.filePath} />
        <button
          type="button"
          class="button button-primary assess-button"
          title={`${m.editor.assess} (Ctrl+Enter)`}
          onClick={actions.assess}
        >
          {assessing ? <span class="spinner spinner-small" aria-hidden="true" /> : <Icon name="sparkle" size={15} />}
          {assessing ? m.editor.assessing : m.editor.assess}
        </button>
        <Menu label={m.editor.draftMenu} entries={entries} />
        <WindowButtons />
      </div>
    </header>
  );
}
