/** A small ring filled clockwise from the top by `fraction`. */
export function TimerDial({ fraction, size = 16 }: { fraction: number; size?: number }) {
  const r = 6;
  const length = 2 * Math.PI * r;
  return (
    <svg class="timer-dial" width={size} height={size} viewBox="0 0 16 16" aria-hidden="true">
      <circle class="timer-dial-track" cx="8" cy="8" r={r} />
      <circle
        class="timer-dial-fill"
        cx="8"
        cy="8"
        r={r}
        stroke-dasharray={`${length * fraction} ${length}`}
        transform="rotate(-90 8 8)"
      />
    </svg>
  );
}
