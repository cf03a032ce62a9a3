import { useEffect } from 'preact/hooks';
import { DraftsScreen } from '../screens/drafts/drafts-screen';
import { HomeScreen } from '../screens/home/home-screen';
import { StructuresScreen } from '../screens/structures/structures-screen';
import { useStore } from '../store/use-store';
import { SetupDialog } from '../writing/setup/setup-dialog';
import { KeptCopyNotice } from './kept-copy-notice';
import { navStore, type NavState } from './navigation';
import { openOverlay, overlayStore } from './overlays';
import { CommandPalette } from './palette/palette';
import { AboutScreen, AssessDialog, EditorScreen, ExportDialog, preloadWhenIdle, ReportScreen, SettingsScreen } from './routes';
import { installShortcuts } from './shortcuts';
import { Sidebar } from './sidebar';
import { TitleBar } from './titlebar';
import { ToastList } from './toast-list';

function FramedScreen({ screen }: { screen: NavState['screen'] }) {
  switch (screen) {
    case 'drafts':
      return <DraftsScreen />;
    case 'templates':
      return <StructuresScreen />;
    case 'settings':
      return <SettingsScreen />;
    case 'about':
      return <AboutScreen />;
    default:
      return <HomeScreen />;
  }
}

function Frame({ screen }: { screen: NavState['screen'] }) {
  return (
    <div class="frame">
      <Sidebar />
      <div class="main-column">
        <TitleBar />
        {/* In the tab order so that a screen without controls can still be scrolled from the keyboard. */}
        <main class="screen" tabIndex={0}>
          <div class="page-notices">
            <KeptCopyNotice />
          </div>
          <FramedScreen key={screen} screen={screen} />
        </main>
      </div>
    </div>
  );
}

function CurrentScreen() {
  const nav = useStore(navStore);
  if (nav.screen === 'editor') return <EditorScreen documentId={nav.docId ?? ''} />;
  if (nav.screen === 'report') {
    return <ReportScreen docId={nav.docId ?? ''} assessmentId={nav.assessmentId ?? ''} />;
  }
  return <Frame screen={nav.screen} />;
}

function Overlays() {
  const overlays = useStore(overlayStore);
  return (
    <>
      {overlays.setup && <SetupDialog seed={overlays.setup} onClose={() => openOverlay({ setup: null })} />}
      {overlays.assess && <AssessDialog docId={overlays.assess.docId} />}
      {overlays.exportDoc && <ExportDialog docId={overlays.exportDoc.docId} />}
      {overlays.commands && <CommandPalette />}
    </>
  );
}

export function App() {
  useEffect(() => {
    preloadWhenIdle();
    return installShortcuts();
  }, []);
  return (
    <>
      <CurrentScreen />
      <Overlays />
      <ToastList />
    </>
  );
}
