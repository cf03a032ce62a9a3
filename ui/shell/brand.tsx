export function AppMark({ class: className = 'brand-mark' }: { class?: string }) {
  return (
    <svg class={className} viewBox="0 0 540 507" aria-hidden="true">
      <defs>
        <linearGradient id="brand-shard" x1="0" y1="1" x2="1" y2="0">
          <stop offset="0" stop-color="#F8C078" />
          <stop offset="1" stop-color="#E2703A" />
        </linearGradient>
      </defs>
      <g fill="url(#brand-shard)">
        <path d="M40 470 L230 120 L300 170 L120 490 Z" />
        <path d="M200 480 L390 60 L450 110 L290 500 Z" />
        <path d="M340 440 L500 20 L530 120 L410 470 Z" />
      </g>
    </svg>
  );
}
