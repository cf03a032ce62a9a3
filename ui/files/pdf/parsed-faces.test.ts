// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import en from '../../i18n/catalogues/en';
import ru from '../../i18n/catalogues/ru';
import { textsFor } from '../../i18n/text';
import { buildPdf } from './build-pdf';
import type { FontSource } from './font-assets';
import { FONT_KEYS, type FontKey } from './fonts';
import { assessedDraft, richDraft } from './fixtures';
import { nodeFonts } from './node-fonts';

const NOW = new Date(Date.UTC(2025, 2, 14, 10, 0));
const context = (fonts: FontSource, lang: 'en' | 'ru' = 'en') => ({
  t: lang === 'en' ? textsFor({ lang, m: en }) : textsFor({ lang, m: ru }),
  student: 'Азиза Каримова',
  centre: 'Centre',
  now: NOW,
  fonts,
});

function counting(fail: ReadonlySet<FontKey> = new Set()): { source: FontSource; reads: FontKey[] } {
  const reads: FontKey[] = [];
  const failing = new Set(fail);
  const source: FontSource = async (key) => {
    reads.push(key);
    if (failing.delete(key)) throw new Error(`no ${key}`);
    return nodeFonts(key);
  };
  return { source, reads };
}

describe('faces unpacked once', () => {
  it('reads each face once for many PDFs, which come out byte for byte as with freshly read faces', async () => {
    const report = assessedDraft(250, 8, { feedbackLanguage: 'ru' });
    const fresh = await buildPdf(report, { withAssessment: true }, context(counting().source, 'ru'));
    const shared = counting();
    await buildPdf(richDraft(), {}, context(shared.source));
    const first = await buildPdf(report, { withAssessment: true }, context(shared.source, 'ru'));
    const again = await buildPdf(report, { withAssessment: true }, context(shared.source, 'ru'));
    expect([...shared.reads].sort()).toEqual([...FONT_KEYS].sort());
    expect(first).toEqual(fresh);
    expect(again).toEqual(fresh);
  }, 60_000);

  it('reads a face that failed to load again for the next PDF', async () => {
    const { source, reads } = counting(new Set(['serif']));
    await expect(buildPdf(richDraft(), {}, context(source))).rejects.toThrow('no serif');
    await expect(buildPdf(richDraft(), {}, context(source))).resolves.toBeInstanceOf(Uint8Array);
    expect(reads.filter((key) => key === 'serif')).toHaveLength(2);
  }, 60_000);
});
