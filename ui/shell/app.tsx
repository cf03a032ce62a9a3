import { HomePlaceholder } from '../screens/home-placeholder';
import { useStore } from '../store/use-store';
import { KeptCopyNotice } from './kept-copy-notice';
import { lazyScreen } from './lazy';
import { navStore } from './navigation';
import { Sidebar } from './sidebar';
import { TitleBar } from './titlebar';
import { ToastList } from './toast-list';

const SettingsScreen = lazyScreen(() => import('../screens/settings/settings-screen'));

function CurrentScreen() {
  const { screen } = useStore(navStore);
  if (screen === 'settings') return <SettingsScreen />;
  return <HomePlaceholder />;
}

export function App() {
  return (
    <>
      <div class="frame">
        <Sidebar />
        <div class="main-column">
          <TitleBar />
          <main class="screen">
            <div class="page-notices">
              <KeptCopyNotice />
            </div>
            <CurrentScreen />
          </main>
        </div>
      </div>
      <ToastList />
    </>
  );
}
