import type { ComponentChildren } from 'preact';
import { useEffect } from 'preact/hooks';
import { useTexts } from '../i18n/use-texts';
import { useStore } from '../store/use-store';
import { SetupDialog } from '../writing/setup/setup-dialog';
import { timerStore } from '../writing/timer/page-timer';
import { LinkedFileDialog } from '../files/linked-file-dialog';
import { FaultBoundary } from '../kit/fault-boundary';
import { watchBackupReport } from './backup-notice';
import { ClosePrompt } from './close-prompt';
import { KeptCopyNotice } from './kept-copy-notice';
import { KeptEntriesNotice } from './kept-entries-notice';
import { navigate, navStore, type NavState } from '../kit/navigation';
import { openOverlay, overlayStore } from '../kit/overlays';
import { CommandPalette } from './palette/palette';
import { AssessDialog, ExportDialog, preloadWhenIdle, ROUTES } from './routes';
import { trackReturnPoints } from '../kit/return-point';
import { installShortcuts } from './shortcuts';
import { SaveAlert } from './save-alert';
import { Sidebar } from './sidebar';
import { FrameTitleBar } from './frame-title-bar';
import { ToastList } from './toast-list';
import { AnnouncerRegions } from '../kit/announcer-regions';
import { WindowTitle } from './window-title';

function Frame({ nav }: { nav: NavState }) {
  const { m } = useTexts();
  const View = ROUTES[nav.screen].view;
  return (
    <div class="frame">
      <Sidebar />
      <div class="main-column">
        <FrameTitleBar />
        {/* In the tab order so that a screen without controls can still be scrolled from the keyboard. */}
        <main class="screen" tabIndex={0} aria-label={nav.screen === 'editor' || nav.screen === 'report' ? undefined : m.nav[nav.screen]}>
          <div class="page-notices">
            <KeptCopyNotice />
            <KeptEntriesNotice />
          </div>
          <ScreenBoundary key={nav.screen} screen={nav.screen}>
            <View {...nav} />
          </ScreenBoundary>
        </main>
      </div>
    </div>
  );
}

/** A screen that fails shows its message in its place; the way back leads home (from home, to the drafts). */
function ScreenBoundary({ screen, children }: { screen: NavState['screen']; children: ComponentChildren }) {
  const { m } = useTexts();
  const back = screen === 'home' ? { label: m.nav.drafts, run: () => navigate({ screen: 'drafts' }) } : { label: m.nav.home, run: () => navigate({ screen: 'home' }) };
  return (
    <FaultBoundary part={`${screen} screen`} back={back}>
      {children}
    </FaultBoundary>
  );
}

function CurrentScreen() {
  const nav = useStore(navStore);
  const { lang } = useTexts();
  const route = ROUTES[nav.screen];
  // The editor and a report fill the window; a fault there leaves the message alone with its way home.
  if (!route.framed) {
    return (
      <ScreenBoundary key={`${nav.screen}:${nav.docId ?? ''}:${nav.assessmentId ?? ''}`} screen={nav.screen}>
        <route.view {...nav} />
      </ScreenBoundary>
    );
  }
  // A new language draws the frame anew: see `switchLanguage`.
  return <Frame key={lang} nav={nav} />;
}

function DialogBoundary({ part, onClose, children }: { part: string; onClose: () => void; children: ComponentChildren }) {
  const { m } = useTexts();
  return (
    <FaultBoundary part={part} back={{ label: m.common.close, run: onClose }} dialog>
      {children}
    </FaultBoundary>
  );
}

function Overlays() {
  const overlays = useStore(overlayStore);
  return (
    <>
      {overlays.setup && (
        <DialogBoundary part="set-up dialog" onClose={() => openOverlay({ setup: null })}>
          <SetupDialog seed={overlays.setup} onClose={() => openOverlay({ setup: null })} />
        </DialogBoundary>
      )}
      {overlays.assess && (
        <DialogBoundary part="assess dialog" onClose={() => openOverlay({ assess: null })}>
          <AssessDialog docId={overlays.assess.docId} atTimeUp={overlays.assess.atTimeUp === true} runningTime={timerStore.get} />
        </DialogBoundary>
      )}
      {overlays.exportDoc && (
        <DialogBoundary part="export dialog" onClose={() => openOverlay({ exportDoc: null })}>
          <ExportDialog docId={overlays.exportDoc.docId} />
        </DialogBoundary>
      )}
      {overlays.commands && (
        <DialogBoundary part="command palette" onClose={() => openOverlay({ commands: false })}>
          <CommandPalette />
        </DialogBoundary>
      )}
    </>
  );
}

export function App() {
  useEffect(() => {
    preloadWhenIdle();
    const unwatch = watchBackupReport();
    const untrack = trackReturnPoints();
    const uninstall = installShortcuts();
    return () => {
      unwatch();
      untrack();
      uninstall();
    };
  }, []);
  return (
    <>
      <CurrentScreen />
      <Overlays />
      <SaveAlert />
      <ClosePrompt />
      <LinkedFileDialog />
      <ToastList />
      <AnnouncerRegions />
      <WindowTitle />
    </>
  );
}
