import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { AppMark } from '../../kit/brand';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { openOverlay } from '../../kit/overlays';
import { showToast } from '../../kit/toasts';
import { EXAMPLE_ESSAY } from '../../model/samples';

/** The empty library's first screen: what a session is, and two ways in. */
export function Welcome() {
  const { m } = useTexts();
  const openExample = () => {
    const doc = library.createDocument({ ...EXAMPLE_ESSAY });
    showToast(m.toasts.exampleAdded);
    navigate({ screen: 'editor', docId: doc.id });
  };
  return (
    <section class="card welcome">
      <div class="welcome-text">
        <h2 class="welcome-title">{m.home.emptyTitle}</h2>
        <p class="welcome-body">{m.home.emptyBody}</p>
        <ol class="welcome-steps">
          {m.home.emptySteps.map((step, i) => (
            <li key={step}>
              <span class="welcome-step-n">{i + 1}</span>
              {step}
            </li>
          ))}
        </ol>
        <div class="welcome-actions">
          <button type="button" class="button button-primary" onClick={() => openOverlay({ setup: {} })}>
            <Icon name="plus" size={16} />
            {m.home.emptyPrimary}
          </button>
          <button type="button" class="button" onClick={openExample}>
            <Icon name="open-book" size={16} />
            {m.home.emptySecondary}
          </button>
        </div>
      </div>
      <div class="welcome-art" aria-hidden="true">
        <div class="welcome-page">
          <span class="welcome-line short" />
          <span class="welcome-line" />
          <span class="welcome-line" />
          <span class="welcome-line mid" />
          <span class="welcome-gap" />
          <span class="welcome-line" />
          <span class="welcome-line" />
          <span class="welcome-line short" />
        </div>
        <div class="welcome-badge">
          <AppMark class="welcome-badge-mark" />
          <span>7.0</span>
        </div>
      </div>
    </section>
  );
}
