import { createStore } from '../store/store';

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
  options: { tone?: 'info' | 'error'; action?: ToastAction; ms?: number } = {},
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
  return toast;
}
