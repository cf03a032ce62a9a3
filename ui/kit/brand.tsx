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
        <path d="M34 488 L186 214 L240 166 L226 248 L100 502 Z" />
        <path d="M148 496 L330 128 L396 66 L374 170 L222 505 Z" />
        <path d="M282 470 L454 82 L530 4 L510 128 L352 492 Z" />
      </g>
    </svg>
  );
}
