import type { RefObject } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { announce } from '../../kit/announcer';
import { useTexts } from '../../i18n/use-texts';
import { returnTo, takeReturnPoint, type ReturnPoint } from '../../kit/return-point';
import { useStore } from '../../store/use-store';
import { markAt, type CheckMark } from './block-checks';
import { addToMyWords, applySuggestion, ignoreMark } from './check-actions';
import { checkEngine } from './engine';
import { checkMarks } from './instant-checks';
import { checkExplanation, isSpelling } from './kinds';

const MAX_SUGGESTIONS = 3;
const HIDE_AFTER_MS = 350;

interface Shown {
  mark: CheckMark;
  by: 'caret' | 'pointer';
}

type PointHit = { node: Node; offset: number } | null;

function pointAt(x: number, y: number): PointHit {
  const doc = document as Document & { caretPositionFromPoint?: (x: number, y: number) => { offsetNode: Node; offset: number } | null };
  if (typeof doc.caretPositionFromPoint === 'function') {
    const at = doc.caretPositionFromPoint(x, y);
    return at ? { node: at.offsetNode, offset: at.offset } : null;
  }
  const range = document.caretRangeFromPoint?.(x, y);
  return range ? { node: range.startContainer, offset: range.startOffset } : null;
}

/** Whether the pointer is over the mark's words themselves, not only beside them on the same line. */
function overWords(mark: CheckMark, x: number, y: number): boolean {
  for (const rect of mark.range.getClientRects()) {
    if (x >= rect.left && x <= rect.right && y >= rect.top - 2 && y <= rect.bottom + 2) return true;
  }
  return false;
}

export interface CheckCardProps {
  /** The manuscript; read once the editor has it. */
  rootRef: RefObject<HTMLElement>;
  docId: string;
  /** Tells the editor's input handler that a suggestion replaced words. */
  onReplaced: () => void;
}

/**
 * The small card on an instant check under the caret or the pointer: the message, the suggestions, "Ignore" and,
 * for spelling, "Add to my words". Alt+Down takes the keyboard into it; Escape back to the text.
 */
export function CheckCard({ rootRef, docId, onReplaced }: CheckCardProps) {
  const t = useTexts();
  const { m } = t;
  const marks = useStore(checkMarks);
  const [shown, setShown] = useState<Shown | null>(null);
  const card = useRef<HTMLDivElement>(null);
  const hideTimer = useRef<ReturnType<typeof setTimeout>>();
  // The caret as it was when Alt+Down took the keyboard into the card, for Escape to give back.
  const entered = useRef<ReturnPoint | null>(null);
  const shownKey = shown?.mark.key;
  useEffect(() => {
    entered.current = null;
  }, [shownKey]);

  // A mark that is gone (its words edited, ignored, or checked again) closes its card; a re-check keeps it open
  // on the mark now at the same place.
  useEffect(() => {
    setShown((old) => {
      if (!old) return old;
      const same = marks.find((mk) => mk.key === old.mark.key && mk.finding.message === old.mark.finding.message);
      return same ? { ...old, mark: same } : null;
    });
  }, [marks]);

  const [root, setRoot] = useState<HTMLElement | null>(null);
  useEffect(() => setRoot(rootRef.current), [rootRef]);

  useEffect(() => {
    if (!root) return;
    const onSelection = () => {
      const selection = document.getSelection();
      if (!selection || !selection.isCollapsed || !selection.anchorNode || !root.contains(selection.anchorNode)) return;
      const mark = markAt(checkMarks.get(), selection.anchorNode, selection.anchorOffset);
      setShown((old) => (mark ? { mark, by: 'caret' } : old?.by === 'caret' ? null : old));
    };
    // One look per frame, at where the pointer is by then: the last move of a frame is where it rests.
    let frame = 0;
    let x = 0;
    let y = 0;
    const onMove = (event: MouseEvent) => {
      x = event.clientX;
      y = event.clientY;
      if (frame) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        const hit = pointAt(x, y);
        const mark = hit ? markAt(checkMarks.get(), hit.node, hit.offset) : null;
        if (mark && overWords(mark, x, y)) {
          clearTimeout(hideTimer.current);
          setShown((old) => (old?.mark.key === mark.key ? old : { mark, by: 'pointer' }));
        } else {
          clearTimeout(hideTimer.current);
          hideTimer.current = setTimeout(() => setShown((old) => (old?.by === 'pointer' ? null : old)), HIDE_AFTER_MS);
        }
      });
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'ArrowDown' && event.altKey && !event.ctrlKey && !event.metaKey) {
        const first = card.current?.querySelector<HTMLButtonElement>('button');
        if (first) {
          event.preventDefault();
          entered.current = takeReturnPoint();
          first.focus();
        }
      } else if (event.key === 'Escape') {
        setShown(null);
      }
    };
    const onScroll = () => setShown(null);
    const scroller = root.closest('.stage-scroll');
    document.addEventListener('selectionchange', onSelection);
    root.addEventListener('mousemove', onMove);
    root.addEventListener('keydown', onKey);
    scroller?.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(hideTimer.current);
      document.removeEventListener('selectionchange', onSelection);
      root.removeEventListener('mousemove', onMove);
      root.removeEventListener('keydown', onKey);
      scroller?.removeEventListener('scroll', onScroll);
    };
  }, [root]);

  // The marks are painted, not written: the caret arriving on one says so once, and how to reach the card.
  const caretMark = shown?.by === 'caret' ? shown.mark : null;
  useEffect(() => {
    if (!caretMark) return;
    announce(t.fmt(m.checks.caretOnMark, { word: caretMark.range.toString(), type: m.issues[caretMark.type].toLocaleLowerCase(t.lang) }));
  }, [caretMark?.key]);

  if (!shown || !root) return null;
  const { mark } = shown;
  const rect = mark.range.getBoundingClientRect();
  if (rect.width === 0 && rect.height === 0) return null;

  const backToText = () => {
    root.focus({ preventScroll: true });
    const selection = document.getSelection();
    const end = mark.range.cloneRange();
    end.collapse(false);
    selection?.removeAllRanges();
    selection?.addRange(end);
  };
  const replace = (text: string) => {
    setShown(null);
    if (applySuggestion(root, mark, text)) onReplaced();
  };
  const ignore = () => {
    setShown(null);
    const engine = checkEngine();
    if (engine) void ignoreMark(engine, docId, mark);
    backToText();
  };
  const addWord = () => {
    setShown(null);
    addToMyWords(mark.finding.problem);
    backToText();
  };

  const suggestions = mark.finding.suggestions.slice(0, MAX_SUGGESTIONS);
  const explained = checkExplanation(mark.finding, m.checks.rules, t.fmt);
  return (
    <div
      ref={card}
      class={`check-card issue-${mark.type}`}
      role="dialog"
      aria-label={m.checks.cardLabel}
      aria-describedby="check-card-message"
      style={{ left: `${Math.max(8, rect.left)}px`, top: `${rect.bottom + 6}px` }}
      onMouseEnter={() => clearTimeout(hideTimer.current)}
      onMouseLeave={() => {
        if (shown.by === 'pointer') hideTimer.current = setTimeout(() => setShown(null), HIDE_AFTER_MS);
      }}
      onKeyDown={(event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        setShown(null);
        const point = entered.current;
        entered.current = null;
        if (!returnTo(point)) backToText();
      }}
    >
      <span class="issue-tag">{m.issues[mark.type]}</span>
      <p class="check-card-message" id="check-card-message">{explained.text}</p>
      {explained.example && <p class="check-card-example">{explained.example}</p>}
      {suggestions.length > 0 && (
        <div class="check-card-suggestions">
          {suggestions.map((suggestion, i) => (
            <button
              key={i}
              type="button"
              class="button check-suggestion"
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => replace(suggestion.text)}
            >
              {suggestion.kind === 'remove' || suggestion.text === '' ? m.checks.remove : suggestion.text}
            </button>
          ))}
        </div>
      )}
      <div class="check-card-actions">
        <button type="button" class="button button-quiet" onMouseDown={(e) => e.preventDefault()} onClick={ignore}>
          {m.checks.ignore}
        </button>
        {isSpelling(mark.finding.kind) && (
          <button type="button" class="button button-quiet" onMouseDown={(e) => e.preventDefault()} onClick={addWord}>
            {m.checks.addWord}
          </button>
        )}
      </div>
    </div>
  );
}
