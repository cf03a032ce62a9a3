import { markEssay } from '../../model/mark-essay';
import type { Issue } from '../../model/result';
import { ISSUE_COLOURS, PALETTE } from './theme';
import type { Token } from './tokens';

const SIZE = 11;

/**
 * The assessed text as paragraphs of tokens, each claimed passage highlighted in its type's colour and followed
 * by its number. Passages are claimed as on the report screen and numbered by their place in the text;
 * `numbers` receives issue index → number. An issue whose quotation is not found gets no number.
 */
export function markedEssay(text: string, issues: readonly Pick<Issue, 'quote' | 'type'>[], numbers: Map<number, number>): Token[][] {
  const paragraphs = markEssay(text, issues);
  // The last piece of each passage, where its number goes (a passage may run across a paragraph break).
  const lastPiece = new Map<number, string>();
  paragraphs.forEach((runs, p) =>
    runs.forEach((run, r) => {
      if (run.issue === null) return;
      if (!numbers.has(run.issue)) numbers.set(run.issue, numbers.size + 1);
      lastPiece.set(run.issue, `${p}:${r}`);
    }),
  );
  return paragraphs.map((runs, p) => {
    const tokens: Token[] = [];
    runs.forEach((run, r) => {
      const words = run.text.replace(/\r?\n/g, ' ');
      if (run.issue === null) {
        tokens.push({ text: words, font: 'serif', size: SIZE, color: PALETTE.ink });
        return;
      }
      const type = ISSUE_COLOURS[issues[run.issue]?.type ?? 'style'];
      tokens.push({ text: words, font: 'serif', size: SIZE, color: PALETTE.ink, mark: type });
      if (lastPiece.get(run.issue) === `${p}:${r}`) {
        tokens.push({ text: String(numbers.get(run.issue)), font: 'sansBold', size: SIZE, color: type, sup: true });
      }
    });
    return tokens;
  });
}
