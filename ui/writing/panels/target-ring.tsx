import { useTexts } from '../../i18n/use-texts';

const SIZE = 132;
const R = 56;
const STROKE = 10;

/** The word gauge: filled clockwise from the top by the target fraction. */
export function TargetRing({ words, target, fraction }: { words: number; target: number; fraction: number }) {
  const { m, number, plural } = useTexts();
  const length = 2 * Math.PI * R;
  return (
    <div class="target-ring">
      <svg width={SIZE} height={SIZE} viewBox={`0 0 ${SIZE} ${SIZE}`} aria-hidden="true">
        <defs>
          <linearGradient id="target-ring-warm" x1="0" y1="0" x2="1" y2="1">
            <stop offset="0" stop-color="#f8c078" />
            <stop offset="1" stop-color="#e2703a" />
          </linearGradient>
        </defs>
        <circle class="target-ring-track" cx={SIZE / 2} cy={SIZE / 2} r={R} stroke-width={STROKE} fill="none" />
        {fraction > 0 && (
          <circle
            class="target-ring-fill"
            cx={SIZE / 2}
            cy={SIZE / 2}
            r={R}
            fill="none"
            stroke="url(#target-ring-warm)"
            stroke-width={STROKE}
            stroke-linecap="round"
            stroke-dasharray={`${length * fraction} ${length}`}
            transform={`rotate(-90 ${SIZE / 2} ${SIZE / 2})`}
          />
        )}
      </svg>
      <div class="target-ring-centre">
        <span class="target-ring-words">{number(words)}</span>
        <span class="target-ring-of">{target > 0 ? `/ ${number(target)}` : plural(m.common.wordsShort, words)}</span>
      </div>
    </div>
  );
}
