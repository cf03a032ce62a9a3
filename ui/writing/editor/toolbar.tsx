import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { Icon, type IconName } from '../../shell/icon';
import { linkAddress } from './links';
import { rangeInside, restoreRange } from './selection';
import type { ManuscriptSession } from './session';

type BlockTag = 'p' | 'h2' | 'blockquote';

interface ToolButton {
  icon: IconName;
  label: (t: ToolbarTexts) => string;
  keys?: string;
  command: string;
  value?: string;
  type?: string;
}

type ToolbarTexts = ReturnType<typeof useTexts>['m']['editor']['toolbar'];

const FORMAT: readonly ToolButton[] = [
  { icon: 'bold', label: (t) => t.bold, keys: 'Ctrl+B', command: 'bold' },
  { icon: 'italic', label: (t) => t.italic, keys: 'Ctrl+I', command: 'italic' },
  { icon: 'underline', label: (t) => t.underline, keys: 'Ctrl+U', command: 'underline' },
  { icon: 'strike', label: (t) => t.strike, command: 'strikeThrough' },
];
const BLOCKS: readonly ToolButton[] = [
  { icon: 'list', label: (t) => t.bulleted, command: 'insertUnorderedList' },
  { icon: 'list-ordered', label: (t) => t.numbered, command: 'insertOrderedList' },
  { icon: 'quote', label: (t) => t.quotation, command: 'formatBlock', value: 'blockquote' },
];
const ALIGN: readonly ToolButton[] = [
  { icon: 'align-left', label: (t) => t.alignLeft, command: 'justifyLeft' },
  { icon: 'align-center', label: (t) => t.alignCenter, command: 'justifyCenter' },
];
const HISTORY: readonly ToolButton[] = [
  { icon: 'undo', label: (t) => t.undo, keys: 'Ctrl+Z', command: 'undo', type: 'historyUndo' },
  { icon: 'redo', label: (t) => t.redo, keys: 'Ctrl+Shift+Z', command: 'redo', type: 'historyRedo' },
];

export function Toolbar({ session }: { session: () => ManuscriptSession | null }) {
  const { m } = useTexts();
  const t = m.editor.toolbar;
  const [block, setBlock] = useState<BlockTag>('p');
  const [linkOpen, setLinkOpen] = useState(false);
  const [address, setAddress] = useState('');
  // The manuscript's selection as it was when a control of the bar was reached: controls that take the focus
  // (the block select, the link field, keyboard presses) put it back before their command.
  const kept = useRef<Range | null>(null);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (linkOpen) field.current?.focus({ preventScroll: true });
  }, [linkOpen]);

  const keep = () => {
    const el = session()?.element;
    const range = el ? rangeInside(el) : null;
    if (range) kept.current = range;
  };
  const run = (command: string, value?: string, type?: string) => {
    const s = session();
    if (!s) return;
    if (!rangeInside(s.element)) restoreRange(s.element, kept.current);
    else s.element.focus({ preventScroll: true });
    s.command(command, value, type);
  };
  const button = (tool: ToolButton) => {
    const name = tool.label(t);
    const title = tool.keys ? `${name} (${tool.keys})` : name;
    return (
      <button
        key={tool.command + (tool.value ?? '')}
        type="button"
        class="tool"
        title={title}
        aria-label={name}
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => run(tool.command, tool.value, tool.type)}
      >
        <Icon name={tool.icon} size={17} />
      </button>
    );
  };

  const submitLink = (event: Event) => {
    event.preventDefault();
    setLinkOpen(false);
    const href = linkAddress(address);
    if (href === null) return;
    run('createLink', href);
  };

  return (
    <div class="toolbar-dock">
      <div class="toolbar" role="toolbar" aria-label="Formatting" onFocusIn={keep} onMouseDownCapture={keep}>
        <select
          class="tool-select"
          aria-label={t.paragraph}
          value={block}
          onChange={(event) => {
            const tag = event.currentTarget.value as BlockTag;
            setBlock(tag);
            run('formatBlock', tag);
          }}
        >
          <option value="p">{t.paragraph}</option>
          <option value="h2">{t.heading}</option>
          <option value="blockquote">{t.quotation}</option>
        </select>
        <span class="tool-separator" aria-hidden="true" />
        {FORMAT.map(button)}
        <span class="tool-separator" aria-hidden="true" />
        {BLOCKS.map(button)}
        <button
          type="button"
          class="tool"
          title={t.link}
          aria-label={t.link}
          aria-expanded={linkOpen}
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => {
            keep();
            setAddress('');
            setLinkOpen(!linkOpen);
          }}
        >
          <Icon name="link" size={17} />
        </button>
        <span class="tool-separator" aria-hidden="true" />
        {ALIGN.map(button)}
        <span class="tool-gap" />
        {HISTORY.map(button)}
      </div>
      {linkOpen && (
        <form class="link-form" onSubmit={submitLink}>
          <input
            type="text"
            inputMode="url"
            value={address}
            placeholder={t.linkPlaceholder}
            aria-label={t.link}
            spellcheck={false}
            ref={field}
            onInput={(event) => setAddress(event.currentTarget.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Escape') return;
              event.preventDefault();
              event.stopPropagation();
              setLinkOpen(false);
            }}
          />
          <button type="submit" class="button button-primary">
            {t.addLink}
          </button>
        </form>
      )}
    </div>
  );
}
