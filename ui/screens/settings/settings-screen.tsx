import { centreConnection, centreConnectionError } from '../../centre/centre-connection';
import { bridge } from '../../bridge';
import { isDesktop } from '../../bridge/host';
import { LANGS } from '../../i18n/languages';
import { useTexts } from '../../i18n/use-texts';
import { switchLanguage } from '../../kit/language-switch';
import { FONT_SIZE_MAX, FONT_SIZE_MIN, type PageFont, type ThemeChoice } from '../../prefs/record';
import type { Lang } from '../../i18n/languages';
import { prefsStore, setPrefs } from '../../prefs/store';
import { bootStore } from '../../kit/boot-store';
import { Segmented, Switch } from '../../kit/controls';
import { Icon } from '../../kit/icon';
import { PageHead } from '../../kit/page-head';
import { showToast } from '../../kit/toasts';
import { useStore } from '../../store/use-store';
import { centreRow } from './centre-row';
import { SettingRow, SettingsCard } from './setting-row';
import './settings.css';
import { LibrarySizeNote } from '../library-size-note';

export default function SettingsScreen() {
  const { m, fmt } = useTexts();
  const s = m.settings;
  const prefs = useStore(prefsStore);
  const boot = useStore(bootStore);
  const centre = centreRow(centreConnection(), centreConnectionError(), m, fmt);

  const showFolder = () => {
    if (!isDesktop) {
      showToast(m.toasts.noFolder);
      return;
    }
    bridge.openDataDir().catch((error: unknown) => {
      console.error('The data folder could not be opened', error);
    });
  };

  return (
    <div class="page settings-page">
      <PageHead title={s.title} />

      <SettingsCard icon="sun" title={s.appearance}>
        <SettingRow label={s.language}>
          <Segmented<Lang>
            label={s.language}
            value={prefs.lang}
            options={LANGS.map((lang) => ({ value: lang, label: m.lang[lang] }))}
            onChange={(lang) => void switchLanguage(lang)}
          />
        </SettingRow>
        <SettingRow label={s.theme}>
          <Segmented<ThemeChoice>
            label={s.theme}
            value={prefs.theme}
            options={[
              { value: 'system', label: s.themeSystem, icon: 'monitor' },
              { value: 'light', label: s.themeLight, icon: 'sun' },
              { value: 'dark', label: s.themeDark, icon: 'moon' },
            ]}
            onChange={(theme) => setPrefs({ theme })}
          />
        </SettingRow>
        <SettingRow label={s.motion} hint={s.motionHint}>
          <Switch
            label={s.motion}
            checked={prefs.reducedMotion === true}
            onChange={(reducedMotion) => setPrefs({ reducedMotion })}
          />
        </SettingRow>
      </SettingsCard>

      <SettingsCard icon="type" title={s.writing}>
        <SettingRow label={s.font}>
          <Segmented<PageFont>
            label={s.font}
            value={prefs.font}
            options={[
              { value: 'serif', label: s.fontSerif },
              { value: 'book', label: s.fontBook },
              { value: 'sans', label: s.fontSans },
            ]}
            onChange={(font) => setPrefs({ font })}
          />
        </SettingRow>
        <SettingRow label={s.fontSize}>
          <div class="slider">
            <input
              type="range"
              min={FONT_SIZE_MIN}
              max={FONT_SIZE_MAX}
              step={1}
              value={prefs.fontSize}
              aria-label={s.fontSize}
              onInput={(event) => setPrefs({ fontSize: Number(event.currentTarget.value) })}
            />
            <span class="slider-value">{prefs.fontSize}px</span>
          </div>
        </SettingRow>
        <SettingRow label={s.spellcheck} hint={s.spellcheckHint}>
          <Switch
            label={s.spellcheck}
            checked={prefs.spellcheck === true}
            onChange={(spellcheck) => setPrefs({ spellcheck })}
          />
        </SettingRow>
        <SettingRow label={s.instantChecks} hint={s.instantChecksHint}>
          <Switch
            label={s.instantChecks}
            checked={prefs.instantChecks !== false}
            onChange={(instantChecks) => setPrefs({ instantChecks })}
          />
        </SettingRow>
        <SettingRow label={s.englishSpelling}>
          <Segmented<'british' | 'american'>
            label={s.englishSpelling}
            value={prefs.checkDialect === 'american' ? 'american' : 'british'}
            options={[
              { value: 'british', label: s.british },
              { value: 'american', label: s.american },
            ]}
            onChange={(checkDialect) => setPrefs({ checkDialect })}
          />
        </SettingRow>
      </SettingsCard>

      <SettingsCard icon="sparkle" title={s.ai}>
        <SettingRow label={s.feedbackLanguage} id="feedback-language-label">
          <select
            class="select"
            aria-labelledby="feedback-language-label"
            value={prefs.feedbackLanguage}
            onChange={(event) => setPrefs({ feedbackLanguage: event.currentTarget.value as Lang | 'auto' })}
          >
            <option value="auto">{s.feedbackAuto}</option>
            {LANGS.map((lang) => (
              <option key={lang} value={lang}>
                {m.lang[lang]}
              </option>
            ))}
          </select>
        </SettingRow>
        <SettingRow label={s.defaultMode}>
          <Segmented<'full' | 'quick'>
            label={s.defaultMode}
            value={prefs.defaultMode === 'quick' ? 'quick' : 'full'}
            options={[
              { value: 'full', label: m.assess.full },
              { value: 'quick', label: m.assess.quick },
            ]}
            onChange={(defaultMode) => setPrefs({ defaultMode })}
          />
        </SettingRow>
      </SettingsCard>

      <SettingsCard icon="folder" title={s.storage}>
        <SettingRow label={s.libraryPath} hint={s.storageHint}>
          <div class="storage-control">
            <code class="path" title={boot?.library_path ?? ''}>
              {boot?.library_path ?? ''}
            </code>
            <button type="button" class="button" onClick={showFolder}>
              <Icon name="folder" size={16} />
              {s.showFolder}
            </button>
          </div>
        </SettingRow>
        <LibrarySizeNote />
        {centre && (
          <SettingRow label={s.advanced} hint={centre.reason} hintTone="warning">
            {centre.address && (
              <code class="path" title={centre.address}>
                {centre.address}
              </code>
            )}
          </SettingRow>
        )}
      </SettingsCard>

      <p class="settings-foot">
        {m.common.appName} · {fmt(s.version, { version: boot?.version ?? '' })} · {boot?.os ?? ''}
      </p>
    </div>
  );
}
