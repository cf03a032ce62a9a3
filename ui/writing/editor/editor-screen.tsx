import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { prefsStore, setPrefs } from '../../prefs/store';
import { Icon } from '../../kit/icon';
import { dialogOpen } from '../../kit/modal';
import { navigate } from '../../kit/navigation';
import { onEditorFlush } from '../../kit/editor-flush';
import { useStore } from '../../store/use-store';
import { Outline } from '../panels/outline';
import { SidePanel, type PanelTab } from '../panels/side-panel';
import '../panels/panels.css';
import {
  assessDraft,
  deleteDraft,
  duplicateDraft,
  exportDraft,
  goHome,
  leaveExamConditions,
  openLatestReport,
  saveDraft,
  saveDraftAs,
} from './draft-actions';
import './editor.css';
import { editorKeyAction, manuscriptKeyCommand } from './keys';
import { cycleRegion } from './regions';
import { tabModeStore, toggleTabMode } from './tab-mode';
import { announce } from '../../kit/announcer';
import { currentMessages } from '../../i18n/locale';
import { QuestionCard } from './question-card';
import { createManuscriptSession, type ManuscriptSession } from './session';
import { sessionDeps } from './session-deps';
import { StatusBar } from './status-bar';
import { EditorTitleBar, type DraftActions } from './editor-title-bar';
import { FindBar } from './find-bar';
import { findMode, openFind } from './find';
import { focusModeStore, toggleFocusMode } from './focus-mode';
import { TimeUpAction } from './time-up-action';
import { Toolbar } from './toolbar';
import { useAssessing } from './use-assessing';
import { useSideDrawer } from './side-drawer';
import { CheckCard } from '../checks/check-card';
import { checkEngine } from '../checks/engine';
import { instantChecks } from '../checks/instant-checks';
import { editorMarks, type EditorMarks } from './marks';
import { checksWanted } from '../checks/settings';
import '../checks/checks.css';

/** The editor's areas in the order F6 visits them. */
const REGIONS = ['.editor-bar', '.rail-left', '.toolbar', '.manuscript', '.rail-right', '.status-bar'];

export function EditorScreen({ documentId }: { documentId: string }) {
  const { m } = useTexts();
  const doc = useStore(library.libraryStore).documents.find((d) => d.id === documentId);
  const prefs = useStore(prefsStore);
  const assessing = useAssessing(documentId);
  // Focus mode and the panel's tab are the screen's: they carry over to a duplicate opened here.
  const focusMode = useStore(focusModeStore);
  const setFocusMode = focusModeStore.set;
  useEffect(() => () => focusModeStore.set(false), []);
  // Find is the open draft's; it closes as the editor is left or another draft opens.
  useEffect(() => () => findMode.set(null), [documentId]);
  const [tab, setTab] = useState<PanelTab>('goals');
  const manuscript = useRef<HTMLDivElement>(null);
  const screen = useRef<HTMLDivElement>(null);
  const body = useRef<HTMLDivElement>(null);
  // Open over the page when the window is too narrow for it beside; whether it is open so is not a preference.
  const [drawerOpen, setDrawerOpen] = useState(false);
  const session = useRef<ManuscriptSession | null>(null);
  const marks = useRef<EditorMarks | null>(null);
  const focusRef = useRef(focusMode);
  focusRef.current = focusMode;
  const exists = doc !== undefined;

  const flush = () => session.current?.flush();
  const editAsOneStep = useMemo(() => (change: () => boolean) => session.current?.editAsOneStep(change) ?? false, []);
  const goToBlock = useMemo(() => (i: number) => session.current?.goToBlock(i), []);
  const toggleFocus = toggleFocusMode;
  const leftShown = prefs.leftRail && !focusMode && doc?.examConditions !== true;
  const drawer = useSideDrawer(body, leftShown, prefs.fontSize, exists);
  // The window's key handler and the draft menu are made once per draft; they read the drawer from here.
  const drawerRef = useRef({ drawer, open: drawerOpen });
  drawerRef.current = { drawer, open: drawerOpen };
  const drawerShown = drawer && drawerOpen && !focusMode && doc?.examConditions !== true;
  // Opening the drawer takes the keyboard into it; closing it brings the keyboard back to the button that opens it.
  const wasShown = useRef(drawerShown);
  useEffect(() => {
    if (wasShown.current === drawerShown) return;
    wasShown.current = drawerShown;
    const rail = body.current?.querySelector<HTMLElement>('.rail-right');
    if (drawerShown) {
      rail?.querySelector<HTMLElement>('[role=tab][aria-selected=true]')?.focus();
      return;
    }
    const active = document.activeElement;
    if (!active || active === document.body || rail?.contains(active))
      body.current?.querySelector<HTMLElement>('.rail-reopen-right')?.focus();
  }, [drawerShown]);

  // The checks run outside focus mode while wanted; the engine starts with the first editor and stays for the run.
  const checking = exists && !focusMode && checksWanted(prefs, doc);
  // Its worker starts before the manuscript is filled and painted rather than after: the engine's download and
  // set-up take seconds and need nothing from the page, so they run while the editor draws.
  useLayoutEffect(() => {
    if (checking) checkEngine();
  }, [checking]);

  useLayoutEffect(() => {
    const el = manuscript.current;
    if (!el || !exists) return;
    const opened = createManuscriptSession(el, documentId, sessionDeps);
    session.current = opened;
    opened.open();
    const painter = editorMarks(el, documentId);
    marks.current = painter;
    return () => {
      painter.stop();
      if (marks.current === painter) marks.current = null;
      opened.leave();
      if (session.current === opened) session.current = null;
    };
  }, [documentId, exists]);

  useEffect(() => {
    const el = manuscript.current;
    const engine = checking ? checkEngine() : null;
    const painter = marks.current;
    if (!el || !engine || !painter) return;
    return instantChecks(el, documentId, engine, painter);
  }, [documentId, checking]);

  // Arriving from a screen whose focused control is gone, the keyboard (and a screen reader) starts in the text
  // itself, the one thing on this screen with a role and a name; an empty draft's caret is placed by the session.
  useEffect(() => {
    const active = document.activeElement;
    const words = library.libraryStore.get().documents.find((d) => d.id === documentId)?.words ?? 0;
    if (exists && words > 0 && (!active || active === document.body)) manuscript.current?.focus({ preventScroll: true });
  }, [documentId, exists]);

  useEffect(() => {
    const onVisibility = () => {
      if (document.visibilityState !== 'hidden') return;
      flush();
      library.saveNow().catch(() => undefined);
    };
    const onSelection = () => session.current?.selectionChanged();
    const onKey = (event: KeyboardEvent) => {
      const modal = dialogOpen();
      if (event.key === 'Escape' && !modal && drawerRef.current.drawer && drawerRef.current.open) {
        event.preventDefault();
        setDrawerOpen(false);
        return;
      }
      const action = editorKeyAction(event, { focusMode: focusRef.current, dialogOpen: modal });
      if (action === null) return;
      if (action !== 'leave-focus') event.preventDefault();
      if (action === 'assess') assessDraft(documentId);
      else if (action === 'save-as') void saveDraftAs(documentId);
      else if (action === 'save') saveDraft();
      else if (action === 'focus') toggleFocus();
      else if (action === 'find' || action === 'replace') openFind(action);
      else if (action === 'next-region' || action === 'previous-region') {
        const root = screen.current;
        const regions = REGIONS.map((selector) => root?.querySelector<HTMLElement>(selector) ?? null);
        cycleRegion(regions, document.activeElement, action === 'previous-region')?.focus({ preventScroll: true });
      } else if (action === 'tab-mode') {
        const mode = toggleTabMode();
        const texts = currentMessages()?.editor;
        if (texts) announce(mode === 'move' ? texts.tabMoves : texts.tabInserts);
      } else setFocusMode(false);
    };
    const offFlush = onEditorFlush(flush);
    document.addEventListener('visibilitychange', onVisibility);
    document.addEventListener('selectionchange', onSelection);
    window.addEventListener('keydown', onKey);
    return () => {
      offFlush();
      document.removeEventListener('visibilitychange', onVisibility);
      document.removeEventListener('selectionchange', onSelection);
      window.removeEventListener('keydown', onKey);
    };
  }, [documentId]);

  const actions: DraftActions = useMemo(
    () => ({
      back: () => goHome(),
      assess: () => assessDraft(documentId),
      latestReport: () => openLatestReport(documentId),
      saveAs: () => void saveDraftAs(documentId),
      exportCopy: () => exportDraft(documentId),
      duplicate: () => duplicateDraft(documentId),
      toggleFocus,
      toggleOutline: () => setPrefs({ leftRail: !prefsStore.get().leftRail }),
      toggleSidePanel: () =>
        drawerRef.current.drawer ? setDrawerOpen((open) => !open) : setPrefs({ rightRail: !prefsStore.get().rightRail }),
      leaveExam: () => leaveExamConditions(documentId),
      remove: () => deleteDraft(documentId),
    }),
    [documentId],
  );

  if (!doc) {
    return (
      <div class="screen-loading">
        <div class="spinner" role="progressbar" aria-busy="true" />
      </div>
    );
  }

  // Exam conditions leave the question, the timer and the word count beside the text; the way out, saving and
  // assessing stay.
  const exam = doc.examConditions === true;
  const left = prefs.leftRail && !focusMode && !exam;
  const panelAllowed = !focusMode && !exam;
  const right = drawer ? drawerShown : prefs.rightRail && panelAllowed;
  const classes = [
    'editor',
    focusMode && 'is-focus',
    exam && 'is-exam',
    left && 'has-left',
    right && !drawer && 'has-right',
    drawer && 'is-drawer',
    right && drawer && 'drawer-open',
  ]
    .filter(Boolean)
    .join(' ');
  const closePanel = () => (drawer ? setDrawerOpen(false) : setPrefs({ rightRail: false }));
  const showReopen = panelAllowed && (drawer ? !drawerOpen : !prefs.rightRail);

  return (
    <div class={classes} ref={screen} tabIndex={-1}>
      <EditorTitleBar doc={doc} focusMode={focusMode} assessing={assessing} actions={actions} />
      <div class="editor-body" ref={body}>
        <aside class="rail rail-left" aria-hidden={!left} inert={!left}>
          <Outline
            templateId={doc.templateId}
            onGoTo={goToBlock}
            onClose={() => setPrefs({ leftRail: false })}
          />
        </aside>
        <div class="stage">
          {!exam && <Toolbar session={() => session.current} />}
          <FindBar manuscript={() => manuscript.current} session={() => session.current} marks={() => marks.current} />
          <div class="stage-scroll">
            <div class="stage-column">
              <QuestionCard docId={doc.id} prompt={doc.prompt} fixed={exam} ownFigure={doc.ownFigure} />
              <div class="sheet">
                <div
                  key={documentId}
                  ref={manuscript}
                  class="manuscript"
                  contentEditable
                  role="textbox"
                  aria-multiline="true"
                  aria-label={doc.title}
                  spellcheck={prefs.spellcheck && !exam}
                  lang="en"
                  onBeforeInput={(event) => {
                    if (session.current?.beforeInput((event as InputEvent).inputType)) event.preventDefault();
                  }}
                  onInput={(event) => session.current?.input((event as InputEvent).inputType)}
                  onPaste={(event) => {
                    event.preventDefault();
                    const data = event.clipboardData;
                    session.current?.paste(data?.getData('text/plain') ?? '', data?.getData('text/html') ?? '');
                  }}
                  onKeyDown={(event) => {
                    const own = manuscriptKeyCommand(event);
                    if (own) {
                      event.preventDefault();
                      session.current?.command(own.command, undefined, own.type);
                      return;
                    }
                    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
                    if (tabModeStore.get() === 'move') return;
                    event.preventDefault();
                    session.current?.tab();
                  }}
                  onBlur={flush}
                />
              </div>
            </div>
          </div>
          {checking && (
            <CheckCard rootRef={manuscript} docId={documentId} edit={editAsOneStep} />
          )}
          {exam && <TimeUpAction docId={documentId} />}
          <StatusBar focusMode={focusMode} wordsOnly={exam} onToggleFocus={toggleFocus} />
        </div>
        <aside class="rail rail-right" aria-hidden={!right} inert={!right}>
          <SidePanel
            doc={doc}
            tab={tab}
            onTab={setTab}
            onClose={closePanel}
            onAssess={actions.assess}
            onOpenReport={(assessmentId) => {
              flush();
              navigate({ screen: 'report', docId: documentId, assessmentId });
            }}
            manuscript={manuscript.current}
            focusMode={focusMode || exam}
            checking={checking}
            edit={editAsOneStep}
          />
        </aside>
        {!focusMode && !exam && !prefs.leftRail && (
          <button type="button" class="rail-reopen rail-reopen-left" title={m.editor.outlineTitle} onClick={() => setPrefs({ leftRail: true })}>
            <Icon name="panel-left" size={16} />
            <span>{m.editor.outlineTitle}</span>
          </button>
        )}
        {right && drawer && <div class="drawer-backdrop" aria-hidden="true" onPointerDown={() => setDrawerOpen(false)} />}
        {showReopen && (
          <button
            type="button"
            class="rail-reopen rail-reopen-right"
            title={m.editor.sidePanel}
            aria-expanded={drawer ? false : undefined}
            onClick={() => (drawer ? setDrawerOpen(true) : setPrefs({ rightRail: true }))}
          >
            <span>{m.editor.sidePanel}</span>
            <Icon name="panel-right" size={16} />
          </button>
        )}
      </div>
    </div>
  );
}

export default EditorScreen;
