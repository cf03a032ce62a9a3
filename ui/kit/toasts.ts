import { createStore } from '../store/store';
import { announce } from './announcer';

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  id: number;
  message: string;
  tone: 'info' | 'error';
  action?: ToastAction;
  ms: number;
}

export const toastsStore = createStore<readonly Toast[]>([]);

let lastId = 0;

export function dismissToast(id: number): void {
  toastsStore.set((list) => (list.some((t) => t.id === id) ? list.filter((t) => t.id !== id) : list));
}

export function showToast(
  message: string,
  options: { tone?: 'info' | 'error'; action?: ToastAction; ms?: number; urgent?: boolean } = {},
): Toast {
  const toast: Toast = {
    id: ++lastId,
    message,
    tone: options.tone ?? 'info',
    ms: options.ms ?? (options.action ? 6000 : 3200),
    ...(options.action ? { action: options.action } : {}),
  };
  toastsStore.set((list) => [...list.slice(-2), toast]);
  setTimeout(() => dismissToast(toast.id), toast.ms);
  // Failures and warnings (`urgent`) interrupt; the rest is read when the reader is free. The action is named
  // so the student knows it is there.
  announce(toast.action ? `${message} · ${toast.action.label}` : message, { urgent: toast.tone === 'error' || options.urgent === true });
  return toast;
}
