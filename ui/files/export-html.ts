import type { Texts } from '../i18n/text';
import { taskTitle } from '../model/tasks';
import type { Document } from '../library/document';

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => ESCAPES[char] ?? char);
}

const STYLE_RULES: readonly [string, string][] = [
  [':root', 'color-scheme: light;'],
  ['body', 'margin: 0; background: #f7f3ec; color: #1f1b17; font: 18px/1.7 Georgia, "Times New Roman", serif;'],
  ['main', 'max-width: 720px; margin: 48px auto; padding: 56px 64px; background: #fffefb; border-radius: 6px; box-shadow: 0 0 0 1px rgb(40 28 16 / .06), 0 24px 60px -30px rgb(40 28 16 / .25);'],
  ['header', 'border-bottom: 1px solid #e8e0d3; padding-bottom: 18px; margin-bottom: 28px;'],
  ['h1', 'margin: 0 0 6px; font-weight: 500; font-size: 32px; line-height: 1.15;'],
  ['header p', 'margin: 0; color: #6e665c; font: 13px/1.4 system-ui, sans-serif;'],
  ['.prompt', 'margin: 0 0 28px; padding: 14px 18px; border-left: 3px solid #a85a27; background: #fbeadc55; font: 15px/1.55 system-ui, sans-serif; color: #57504a;'],
  ['.prompt strong', 'display: block; color: #a85a27; font-size: 11px; letter-spacing: .08em; text-transform: uppercase; margin-bottom: 4px;'],
  ['.prompt p', 'margin: 0;'],
  ['article p', 'margin: 0 0 1em;'],
  ['blockquote', 'margin: 1.2em 0; padding-left: 1em; border-left: 2px solid #a85a27; color: #57504a;'],
  ['footer', 'margin-top: 36px; color: #9a9186; font: 12px system-ui, sans-serif;'],
];

// A structure's section paragraph the student never wrote in: a hint and one line break.
const EMPTY_SECTION = /<p\b[^>]*\bdata-hint\b[^>]*>\s*<br\s*\/?>\s*<\/p>/gi;

/** A standalone web page of the draft. */
export function htmlExport(doc: Document, t: Pick<Texts, 'm' | 'date'>): string {
  const { m } = t;
  const prompt = doc.prompt.trim()
    ? `<section class="prompt"><strong>${escapeHtml(m.pdf.question)}</strong><p>${escapeHtml(doc.prompt)}</p></section>`
    : '';
  return [
    '<!doctype html>',
    '<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">',
    `<title>${escapeHtml(doc.title)}</title>`,
    '<style>',
    ...STYLE_RULES.map(([selector, declarations]) => `  ${selector} { ${declarations} }`),
    '</style></head><body><main>',
    `<header><h1>${escapeHtml(doc.title)}</h1><p>${escapeHtml(taskTitle(m, doc))} · ${escapeHtml(t.date(doc.updatedAt))}</p></header>`,
    `${prompt}<article>${doc.content.replace(EMPTY_SECTION, '')}</article>`,
    `<footer>${escapeHtml(m.pdf.generated)}</footer>`,
    '</main></body></html>',
  ].join('\n');
}
