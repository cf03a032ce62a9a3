import type { ComponentChildren } from 'preact';
import { Icon, type IconName } from '../../kit/icon';

export function SettingsCard(props: { icon: IconName; title: string; children: ComponentChildren }) {
  return (
    <section class="card settings-card">
      <h2 class="card-title">
        <span class="card-icon">
          <Icon name={props.icon} size={16} />
        </span>
        {props.title}
      </h2>
      {props.children}
    </section>
  );
}

export function SettingRow(props: {
  label: string;
  hint?: string;
  /** A hint that reports a problem rather than explaining the setting. */
  hintTone?: 'warning';
  id?: string;
  children?: ComponentChildren;
}) {
  return (
    <div class="setting-row">
      <div class="setting-text">
        <div class="setting-label" id={props.id}>
          {props.label}
        </div>
        {props.hint && <div class={props.hintTone ? `setting-hint setting-hint-${props.hintTone}` : 'setting-hint'}>{props.hint}</div>}
      </div>
      <div class="setting-control">{props.children}</div>
    </div>
  );
}
