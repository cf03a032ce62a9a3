// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { PREVIEW_CENTRE_KEY } from '../../centre/centre-connection';
import { previewBoot } from '../../bridge/preview';
import type { BootInfo } from '../../bridge/types';
import en from '../../i18n/catalogues/en';
import ru from '../../i18n/catalogues/ru';
import { localeStore } from '../../i18n/locale';
import type { Messages } from '../../i18n/messages';
import { bootStore } from '../../kit/boot-store';
import SettingsScreen from './settings-screen';

const REFUSED = '/home/s/.local/share/lumora/centre.json can be read by other users, so it was not used; allow only its owner to read it (chmod 600)';

function centreRowShown(m: Messages, boot: Partial<BootInfo>, stored?: object) {
  localeStore.set({ lang: m === en ? 'en' : 'ru', m });
  bootStore.set({ ...previewBoot('test'), ...boot });
  if (stored) localStorage.setItem(PREVIEW_CENTRE_KEY, JSON.stringify(stored));
  act(() => render(<SettingsScreen />, document.body));
  const row = [...document.querySelectorAll('.setting-row')].find((el) => el.querySelector('.setting-label')?.textContent === m.settings.advanced);
  if (!row) return null;
  return { address: row.querySelector('code')?.textContent ?? '', hint: row.querySelector('.setting-hint')?.textContent ?? '' };
}

describe('the centre address in Settings', () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => {
    render(null, document.body);
    localStorage.clear();
  });

  it.each([
    ['a written address shows the base address called', { url: 'centre.example.uz' }, { address: 'https://centre.example.uz/api/v1/', hint: '' }],
    ['a loopback address', { url: 'localhost:8787/' }, { address: 'http://localhost:8787/api/v1/', hint: '' }],
    ['an address without https says why', { url: 'http://centre.example.uz' }, { address: 'http://centre.example.uz', hint: en.errors.insecure_url }],
    ['an address that is not one says why', { url: 'https://exa mple' }, { address: 'https://exa mple', hint: en.errors.bad_url }],
  ])('%s', (_name, stored, expected) => {
    expect(centreRowShown(en, {}, stored)).toEqual(expected);
  });

  it('shows no row without a connection', () => {
    expect(centreRowShown(en, {})).toBeNull();
  });

  it.each([
    [en, 'This centre connection was not used.'],
    [ru, 'Это подключение к центру не используется.'],
  ])('says why the host refused the configuration', (m, lead) => {
    expect(centreRowShown(m, { centre: null, centre_error: REFUSED })).toEqual({ address: '', hint: `${lead} ${REFUSED}` });
  });
});
