import type { ComponentChildren } from 'preact';

export interface PageHeadProps {
  eyebrow?: string;
  title: string;
  subtitle?: string;
  actions?: ComponentChildren;
}

export function PageHead({ eyebrow, title, subtitle, actions }: PageHeadProps) {
  return (
    <header class="page-head">
      <div class="page-head-text">
        {eyebrow && <div class="page-eyebrow">{eyebrow}</div>}
        <h1 class="page-title">{title}</h1>
        {subtitle && <p class="page-subtitle">{subtitle}</p>}
      </div>
      {actions && <div class="page-actions">{actions}</div>}
    </header>
  );
}
