import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { Icon, type IconName } from '../../kit/icon';
import { Menu, type MenuEntry } from '../../kit/menu';
import { linkAddress } from './links';
import { rangeInside, restoreRange } from './selection';
import type { ManuscriptSession } from './session';
import { spilledTools, type BarMetrics, type BarTool } from './toolbar-fit';

type BlockTag = 'p' | 'h2' | 'blockquote';

type ToolbarTexts = ReturnType<typeof useTexts>['m']['editor']['toolbar'];

interface ToolButton extends BarTool {
  icon: IconName;
  label: (t: ToolbarTexts) => string;
  keys?: string;
  /** The editing command; none for Link, which opens its form. */
  command?: string;
  value?: string;
  type?: string;
}

// In bar order; a separator stands before each group but the last, which sits at the bar's right end.
const TOOLS: readonly ToolButton[] = [
  { id: 'bold', group: 0, icon: 'bold', label: (t) => t.bold, keys: 'Ctrl+B', command: 'bold' },
  { id: 'italic', group: 0, icon: 'italic', label: (t) => t.italic, keys: 'Ctrl+I', command: 'italic' },
  { id: 'underline', group: 0, icon: 'underline', label: (t) => t.underline, keys: 'Ctrl+U', command: 'underline' },
  { id: 'strike', group: 0, icon: 'strike', label: (t) => t.strike, command: 'strikeThrough' },
  { id: 'bulleted', group: 1, icon: 'list', label: (t) => t.bulleted, command: 'insertUnorderedList' },
  { id: 'numbered', group: 1, icon: 'list-ordered', label: (t) => t.numbered, command: 'insertOrderedList' },
  { id: 'quotation', group: 1, icon: 'quote', label: (t) => t.quotation, command: 'formatBlock', value: 'blockquote' },
  { id: 'link', group: 1, icon: 'link', label: (t) => t.link },
  { id: 'align-left', group: 2, icon: 'align-left', label: (t) => t.alignLeft, command: 'justifyLeft' },
  { id: 'align-centre', group: 2, icon: 'align-center', label: (t) => t.alignCenter, command: 'justifyCenter' },
  { id: 'undo', group: 3, icon: 'undo', label: (t) => t.undo, keys: 'Ctrl+Z', command: 'undo', type: 'historyUndo' },
  { id: 'redo', group: 3, icon: 'redo', label: (t) => t.redo, keys: 'Ctrl+Shift+Z', command: 'redo', type: 'historyRedo' },
];
const GROUPS = [0, 1, 2, 3];
// What leaves the bar first when it is short of room: the least used. Bold and italic always stay.
const SPILL_ORDER = ['align-centre', 'align-left', 'strike', 'quotation', 'numbered', 'link', 'underline', 'bulleted', 'redo', 'undo'];

/** The bar's widths as drawn now; null while it is not laid out. */
function measure(bar: HTMLElement): BarMetrics | null {
  const select = bar.querySelector<HTMLElement>('.tool-select');
  const tool = bar.querySelector<HTMLElement>('.tool');
  const separator = bar.querySelector<HTMLElement>('.tool-separator');
  if (!select || !tool || !separator || tool.offsetWidth === 0) return null;
  const px = (value: string) => parseFloat(value) || 0;
  const box = getComputedStyle(bar);
  const sep = getComputedStyle(separator);
  return {
    frame: px(box.paddingLeft) + px(box.paddingRight) + px(box.borderLeftWidth) + px(box.borderRightWidth),
    select: select.getBoundingClientRect().width,
    tool: tool.getBoundingClientRect().width,
    separator: separator.getBoundingClientRect().width + px(sep.marginLeft) + px(sep.marginRight),
    gap: px(box.columnGap),
  };
}

/** The width the dock leaves for the bar. */
function room(dock: HTMLElement): number {
  const box = getComputedStyle(dock);
  return dock.clientWidth - (parseFloat(box.paddingLeft) || 0) - (parseFloat(box.paddingRight) || 0);
}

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
  const dock = useRef<HTMLDivElement>(null);
  const bar = useRef<HTMLDivElement>(null);
  const [spilled, setSpilled] = useState<ReadonlySet<string>>(() => new Set());
  useEffect(() => {
    if (linkOpen) field.current?.focus({ preventScroll: true });
  }, [linkOpen]);

  // Refitted whenever the stage changes width (the window, a rail opening) or the select does (another language).
  useLayoutEffect(() => {
    const d = dock.current;
    const b = bar.current;
    if (!d || !b) return;
    const fit = () => {
      const metrics = measure(b);
      if (!metrics) return;
      const width = Math.min(room(d), parseFloat(getComputedStyle(b).maxWidth) || Infinity);
      const next = spilledTools(TOOLS, SPILL_ORDER, width, metrics);
      setSpilled((now) => (now.size === next.size && [...next].every((id) => now.has(id)) ? now : next));
    };
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(d);
    const select = b.querySelector('.tool-select');
    if (select) observer.observe(select);
    return () => observer.disconnect();
  }, []);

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
  const toggleLink = () => {
    keep();
    setAddress('');
    setLinkOpen(!linkOpen);
  };
  const press = (tool: ToolButton) => {
    if (tool.command) run(tool.command, tool.value, tool.type);
    else toggleLink();
  };
  const button = (tool: ToolButton) => {
    const name = tool.label(t);
    const title = tool.keys ? `${name} (${tool.keys})` : name;
    return (
      <button
        key={tool.id}
        type="button"
        class="tool"
        title={title}
        aria-label={name}
        aria-expanded={tool.command ? undefined : linkOpen}
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => press(tool)}
      >
        <Icon name={tool.icon} size={17} />
      </button>
    );
  };
  const more: MenuEntry[] = TOOLS.filter((tool) => spilled.has(tool.id)).map((tool) => ({
    icon: tool.icon,
    label: tool.label(t),
    kbd: tool.keys,
    onSelect: () => press(tool),
  }));

  const submitLink = (event: Event) => {
    event.preventDefault();
    setLinkOpen(false);
    const href = linkAddress(address);
    if (href === null) return;
    run('createLink', href);
  };

  return (
    <div class="toolbar-dock" ref={dock}>
      <div class="toolbar" ref={bar} role="toolbar" aria-label={t.label} onFocusIn={keep} onMouseDownCapture={keep}>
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
        {GROUPS.map((group) => {
          const shown = TOOLS.filter((tool) => tool.group === group && !spilled.has(tool.id));
          if (shown.length === 0) return null;
          const last = group === GROUPS[GROUPS.length - 1];
          return [
            last ? <span key={`gap-${group}`} class="tool-gap" /> : <span key={`sep-${group}`} class="tool-separator" aria-hidden="true" />,
            ...shown.map(button),
          ];
        })}
        {more.length > 0 && <Menu label={t.more} entries={more} class="tool-more" />}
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
