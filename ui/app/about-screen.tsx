import { useTexts } from '../i18n/use-texts';
import { useStore } from '../store/use-store';
import { bootStore } from '../kit/boot-store';
import { AppMark } from '../kit/brand';
import { Icon } from '../kit/icon';
import './about.css';

/** "Ctrl B / I / U": each part a key cap, the slash a plain separator. */
function Keys({ keys }: { keys: string }) {
  return (
    <span class="keys">
      {keys.split(' ').map((part, i) =>
        part === '/' ? (
          <span key={i} class="keys-sep">
            /
          </span>
        ) : (
          <kbd key={i}>{part}</kbd>
        ),
      )}
    </span>
  );
}

export function AboutScreen() {
  const { m, fmt } = useTexts();
  const a = m.about;
  const boot = useStore(bootStore);
  return (
    <div class="page about-page">
      <section class="about-hero">
        <AppMark class="about-mark" />
        <div class="about-brand">
          Lumora <em>Writer</em>
        </div>
        <h1 class="about-headline">
          {a.headline} <em>{a.headlineEmphasis}</em>
        </h1>
        <p class="about-tagline">{a.tagline}</p>
        <p class="about-version">
          {fmt(a.version, { version: boot?.version ?? '' })}
          {boot?.os ? ` · ${boot.os}` : ''}
        </p>
      </section>
      <div class="about-cards">
        <section class="card about-card">
          <h2 class="card-title">
            <span class="card-icon">
              <Icon name="sparkle" size={16} />
            </span>
            {a.whatTitle}
          </h2>
          <ul class="about-list">
            {a.what.map((line) => (
              <li key={line}>
                <Icon name="check" size={16} />
                <span>{line}</span>
              </li>
            ))}
          </ul>
        </section>
        <section class="card about-card">
          <h2 class="card-title">
            <span class="card-icon">
              <Icon name="type" size={16} />
            </span>
            {a.shortcutsTitle}
          </h2>
          <dl class="about-shortcuts">
            {a.shortcuts.map(([keys, what]) => (
              <div key={keys} class="about-shortcut">
                <dt>{what}</dt>
                <dd>
                  <Keys keys={keys} />
                </dd>
              </div>
            ))}
          </dl>
        </section>
        <section class="card about-card about-privacy">
          <h2 class="card-title">
            <span class="card-icon">
              <Icon name="check-circle" size={16} />
            </span>
            {a.privacyTitle}
          </h2>
          <p>{a.privacy}</p>
        </section>
      </div>
    </div>
  );
}
