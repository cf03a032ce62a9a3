import { LANGS } from '../i18n/languages';
import { useTexts } from '../i18n/use-texts';
import { library } from '../library/library';
import { switchLanguage } from '../kit/language-switch';
import { effectiveTheme, prefsStore, systemDarkStore, toggleTheme } from '../prefs/store';
import { useStore } from '../store/use-store';
import { AppMark } from '../kit/brand';
import { CentreCard } from './centre-card';
import { Icon, type IconName } from '../kit/icon';
import { navigate, navStore, type Screen } from '../kit/navigation';
import { openOverlay } from '../kit/overlays';

const ITEMS: readonly { screen: Screen; icon: IconName; key: 'home' | 'drafts' | 'templates' | 'settings' | 'about' }[] = [
  { screen: 'home', icon: 'home', key: 'home' },
  { screen: 'drafts', icon: 'drafts', key: 'drafts' },
  { screen: 'templates', icon: 'layers', key: 'templates' },
  { screen: 'settings', icon: 'settings', key: 'settings' },
  { screen: 'about', icon: 'info', key: 'about' },
];

export function Sidebar() {
  const { m, lang, number } = useTexts();
  const nav = useStore(navStore);
  const drafts = useStore(library.libraryStore).documents.length;
  useStore(prefsStore);
  useStore(systemDarkStore);
  const dark = effectiveTheme() === 'dark';
  return (
    <aside class="sidebar">
      <div class="brand" data-drag-region>
        <AppMark />
        <span class="brand-word">
          Lumora <em>Writer</em>
        </span>
      </div>
      <button type="button" class="button button-primary new-session" onClick={() => openOverlay({ setup: {} })}>
        <Icon name="plus" />
        {m.nav.newSession}
      </button>
      <nav class="nav" aria-label="Lumora Writer">
        {ITEMS.map((item) => (
          <button
            type="button"
            key={item.screen}
            class="nav-item"
            aria-current={nav.screen === item.screen ? 'page' : undefined}
            onClick={() => navigate({ screen: item.screen })}
          >
            <Icon name={item.icon} />
            <span class="nav-label">{m.nav[item.key]}</span>
            {item.screen === 'drafts' && drafts > 0 && <span class="nav-badge">{number(drafts)}</span>}
          </button>
        ))}
      </nav>
      <div class="sidebar-spacer" data-drag-region />
      <CentreCard />
      <div class="sidebar-foot">
        <div class="lang-buttons" role="group" aria-label="Language">
          {LANGS.map((code) => (
            <button
              type="button"
              key={code}
              aria-pressed={code === lang}
              title={m.lang[code]}
              onClick={() => void switchLanguage(code)}
            >
              {code.toUpperCase()}
            </button>
          ))}
        </div>
        <button
          type="button"
          class="icon-button"
          title={dark ? m.nav.themeLight : m.nav.themeDark}
          aria-label={dark ? m.nav.themeLight : m.nav.themeDark}
          onClick={toggleTheme}
        >
          <Icon name={dark ? 'sun' : 'moon'} />
        </button>
      </div>
    </aside>
  );
}
