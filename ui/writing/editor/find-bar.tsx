import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { announce } from '../../kit/announcer';
import { Icon } from '../../kit/icon';
import { returnTo, takeReturnPoint } from '../../kit/return-point';
import { useStore } from '../../store/use-store';
import { editorStats } from '../stats/editor-stats';
import { findInText, findMode } from './find';
import type { EditorMarks } from './marks';
import type { ManuscriptSession } from './session';

export interface FindBarProps {
  manuscript: () => HTMLElement | null;
  session: () => ManuscriptSession | null;
  marks: () => EditorMarks | null;
}

/** A count is announced once the typing in the field has paused, not at every letter. */
const ANNOUNCE_AFTER_MS = 500;

/** The editor's find (Ctrl F) and replace (Ctrl H) bar, over the top of the page while it is open. */
export function FindBar(props: FindBarProps) {
  const mode = useStore(findMode);
  return mode ? <FindPanel {...props} replacing={mode === 'replace'} /> : null;
}

/** The manuscript's selection when it is a short run of text within one paragraph: what the field starts with. */
function selectedWords(root: HTMLElement | null): string {
  const selection = root?.ownerDocument.getSelection();
  if (!root || !selection || selection.rangeCount === 0 || selection.isCollapsed) return '';
  if (!root.contains(selection.anchorNode)) return '';
  const text = selection.toString();
  return text.length <= 200 && !/[\r\n]/.test(text) ? text : '';
}

function FindPanel({ manuscript, session, marks, replacing }: FindBarProps & { replacing: boolean }) {
  const { m, fmt, number } = useTexts();
  const back = useRef(takeReturnPoint());
  const [query, setQuery] = useState(() => selectedWords(manuscript()));
  const [replacement, setReplacement] = useState('');
  const [keepCase, setKeepCase] = useState(false);
  const [matches, setMatches] = useState<Range[]>([]);
  const [current, setCurrent] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const index = matches.length > 0 ? Math.min(current, matches.length - 1) : -1;

  useLayoutEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, [replacing]);

  // A new search starts from the first match at or after the caret; the matches are found again as the text changes.
  useEffect(() => {
    const find = () => {
      const root = manuscript();
      return root ? findInText(root, query, keepCase) : [];
    };
    const found = find();
    const caret = back.current?.element === manuscript() ? back.current?.range : null;
    const start = Math.max(0, caret ? found.findIndex((r) => r.compareBoundaryPoints(Range.START_TO_START, caret) >= 0) : 0);
    setMatches(found);
    setCurrent(start);
    const first = found[start];
    if (first) marks()?.reveal(first);
    return editorStats.subscribe(() => setMatches(find()));
  }, [query, keepCase]);

  useEffect(() => {
    marks()?.find(matches, index);
  }, [matches, index]);
  useEffect(() => () => marks()?.find([], -1), []);

  const count = query === '' ? '' : index < 0 ? m.find.none : fmt(m.find.count, { n: number(index + 1), total: number(matches.length) });

  // What the count says reaches a screen reader once the student stops typing, and at once after a step.
  const said = useRef('');
  const say = (text: string) => {
    said.current = text;
    announce(text);
  };
  useEffect(() => {
    if (count === '') return;
    const timer = setTimeout(() => {
      if (count !== said.current) say(count);
    }, ANNOUNCE_AFTER_MS);
    return () => clearTimeout(timer);
  }, [count]);

  const step = (by: number) => {
    const total = matches.length;
    if (total === 0) return;
    const next = (index + by + total) % total;
    setCurrent(next);
    const range = matches[next];
    if (range) marks()?.reveal(range);
    say(fmt(m.find.count, { n: number(next + 1), total: number(total) }));
  };

  // Replacing goes through the editor's own editing, which takes the focus to the text: it comes back to the bar.
  const keepingFocus = (work: () => void) => {
    const had = document.activeElement;
    work();
    if (had instanceof HTMLElement && had.isConnected) had.focus();
  };

  const replaceOne = () => {
    const range = index >= 0 ? matches[index] : undefined;
    if (!range) return;
    keepingFocus(() => session()?.replace(range, replacement));
  };

  const replaceAll = () => {
    if (query === '') return;
    let replaced = 0;
    keepingFocus(() => {
      replaced = session()?.replaceAll(query, replacement, keepCase) ?? 0;
    });
    say(replaced > 0 ? fmt(m.find.replaced, { n: number(replaced) }) : m.find.none);
  };

  const close = () => {
    findMode.set(null);
    if (!returnTo(back.current)) manuscript()?.focus({ preventScroll: true });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      close();
    }
  };

  return (
    <div class="find-bar" role="search" aria-label={m.find.title} onKeyDown={onKeyDown}>
      <div class="find-row">
        <button
          type="button"
          class={`tool find-toggle${replacing ? ' is-on' : ''}`}
          title={m.find.showReplace}
          aria-label={m.find.showReplace}
          aria-expanded={replacing}
          onClick={() => findMode.set(replacing ? 'find' : 'replace')}
        >
          <Icon name={replacing ? 'chevron-down' : 'chevron-right'} size={16} />
        </button>
        <span class="find-field">
          <Icon name="search" size={15} />
          <input
            ref={field}
            class="find-query"
            type="text"
            aria-label={m.find.query}
            placeholder={m.find.query}
            value={query}
            autocomplete="off"
            spellcheck={false}
            onInput={(event) => setQuery(event.currentTarget.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              step(event.shiftKey ? -1 : 1);
            }}
          />
          <span class="find-count" aria-hidden="true">
            {count}
          </span>
        </span>
        <button
          type="button"
          class={`tool${keepCase ? ' is-on' : ''}`}
          title={m.find.matchCase}
          aria-label={m.find.matchCase}
          aria-pressed={keepCase}
          onClick={() => setKeepCase((on) => !on)}
        >
          <Icon name="case-sensitive" size={16} />
        </button>
        <button type="button" class="tool" title={`${m.find.previous} (Shift Enter)`} aria-label={m.find.previous} aria-disabled={index < 0} onClick={() => step(-1)}>
          <Icon name="chevron-up" size={16} />
        </button>
        <button type="button" class="tool" title={`${m.find.next} (Enter)`} aria-label={m.find.next} aria-disabled={index < 0} onClick={() => step(1)}>
          <Icon name="chevron-down" size={16} />
        </button>
        <button type="button" class="tool" title={`${m.find.close} (Esc)`} aria-label={m.find.close} onClick={close}>
          <Icon name="close" size={16} />
        </button>
      </div>
      {/* The buttons stay focusable while there is nothing to act on: a button disabled under the keyboard would drop
          the focus out of the bar. */}
      {replacing && (
        <div class="find-row find-replace">
          <span class="find-field">
            <Icon name="replace" size={15} />
            <input
              class="find-replacement"
              type="text"
              aria-label={m.find.replacement}
              placeholder={m.find.replacement}
              value={replacement}
              autocomplete="off"
              spellcheck={false}
              onInput={(event) => setReplacement(event.currentTarget.value)}
              onKeyDown={(event) => {
                if (event.key !== 'Enter') return;
                event.preventDefault();
                replaceOne();
              }}
            />
          </span>
          <button type="button" class="button find-one" aria-disabled={index < 0} onClick={replaceOne}>
            {m.find.replace}
          </button>
          <button type="button" class="button find-all" aria-disabled={index < 0} onClick={replaceAll}>
            {m.find.replaceAll}
          </button>
        </div>
      )}
    </div>
  );
}
