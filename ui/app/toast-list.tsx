import { useStore } from '../store/use-store';
import { Icon } from '../kit/icon';
import { dismissToast, toastsStore } from '../kit/toasts';

export function ToastList() {
  const toasts = useStore(toastsStore);
  return (
    // Not a live region: `showToast` announces each notice once, as an element the engine reports.
    <div class="toasts">
      {toasts.map((toast) => (
        <div key={toast.id} class={`toast toast-${toast.tone}`}>
          <Icon name={toast.tone === 'error' ? 'alert' : 'check-circle'} />
          <span class="toast-message">{toast.message}</span>
          {toast.action && (
            <button
              type="button"
              class="toast-action"
              onClick={() => {
                toast.action?.run();
                dismissToast(toast.id);
              }}
            >
              {toast.action.label}
            </button>
          )}
        </div>
      ))}
    </div>
  );
}
