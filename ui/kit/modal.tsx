import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { openAnnouncerScope } from './announcer';
import { AnnouncerRegions } from './announcer-regions';
import { firstFocusable, isTabKey, wrapTarget } from './focus';
import { Icon } from './icon';
import { inertOutside } from './inert-outside';
import { returnTo, takeReturnPoint } from './return-point';

export interface ModalProps {
  /** The dialog's accessible name. */
  label: string;
  width?: number;
  onClose: () => void;
  class?: string;
  dismissable?: boolean;
  children: ComponentChildren;
}

// Open dialogs, newest last: only the top one answers Escape and Tab.
const stack: object[] = [];

/** Whether a modal dialog is open: the keys of the screen beneath act on nothing the student can see. */
export function dialogOpen(): boolean {
  return stack.length > 0;
}

export function Modal({ label, width = 560, onClose, class: className, dismissable = true, children }: ModalProps) {
  const dialog = useRef<HTMLDivElement>(null);
  // Taken at the first render, before any child effect can move the focus into the dialog.
  const [back] = useState(takeReturnPoint);
  const latest = useRef({ onClose, dismissable });
  latest.current = { onClose, dismissable };
  // Announcements made while this dialog is on top are inserted inside it, where the engine still looks.
  const [scope] = useState(() => ({}));
  useLayoutEffect(() => openAnnouncerScope(scope), []);

  // Right after the dialog is drawn, so that a key pressed at once already meets the trap.
  useLayoutEffect(() => {
    const token = {};
    stack.push(token);
    document.documentElement.classList.add('has-dialog');
    const root = dialog.current;
    const free = root?.parentElement ? inertOutside(root.parentElement) : () => undefined;
    // A dialog whose content already chose its own starting point keeps it.
    if (root && !root.contains(document.activeElement)) (firstFocusable(root) ?? root).focus({ preventScroll: true });

    const onKey = (event: KeyboardEvent) => {
      const root = dialog.current;
      if (!root || stack[stack.length - 1] !== token) return;
      if (event.key === 'Escape') {
        if (!latest.current.dismissable) return;
        // Captured before anyone else, so the editor's own Escape (leaving focus mode) never sees it.
        event.stopPropagation();
        event.preventDefault();
        latest.current.onClose();
      } else if (isTabKey(event)) {
        // Every Tab is moved here, not left to the engine, so none can leave the dialog.
        event.preventDefault();
        wrapTarget(root, document.activeElement, event.shiftKey)?.focus();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      stack.splice(stack.indexOf(token), 1);
      if (stack.length === 0) document.documentElement.classList.remove('has-dialog');
      free();
      returnTo(back);
    };
  }, []);

  return (
    <div
      class="modal-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && latest.current.dismissable) latest.current.onClose();
      }}
    >
      <div
        ref={dialog}
        class={className ? `modal ${className}` : 'modal'}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        style={{ width: `${width}px` }}
      >
        {children}
        <AnnouncerRegions scope={scope} />
      </div>
    </div>
  );
}

export interface ModalHeaderProps {
  title: string;
  subtitle: string;
  /** With a close button, named by `closeLabel`. */
  onClose?: () => void;
  closeLabel?: string;
  closeDisabled?: boolean;
}

/** A dialog's title and the line under it, with its close button when it has one. */
export function ModalHeader({ title, subtitle, onClose, closeLabel = '', closeDisabled = false }: ModalHeaderProps) {
  return (
    <header class="modal-head">
      <div>
        <h2 class="modal-title">{title}</h2>
        <p class="modal-subtitle">{subtitle}</p>
      </div>
      {onClose && (
        <button type="button" class="icon-button modal-close" aria-label={closeLabel} title={closeLabel} disabled={closeDisabled} onClick={onClose}>
          <Icon name="close" />
        </button>
      )}
    </header>
  );
}
