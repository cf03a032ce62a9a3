import type { Overall } from '../../model/result';
import { bandText } from '../../model/score-text';
import {
  ARC_START,
  ARC_SWEEP,
  DIAL_CENTRE,
  DIAL_RADIUS,
  DIAL_SIZE,
  arcPath,
  bandTicks,
  dialValue,
  fillAngle,
  levelSegments,
  polar,
} from './dial-geometry';
import { useEased, useShownAfter } from './motion';

const APPEAR_MS = 80;
const FILL_MS = 1200;
const COUNT_MS = 1100;

function Gradient({ id }: { id: string }) {
  return (
    <linearGradient id={id} x1="0" y1="1" x2="1" y2="0">
      <stop offset="0" stop-color="#f8c078" />
      <stop offset="1" stop-color="#e2703a" />
    </linearGradient>
  );
}

function LevelDial({ overall, caption, uid }: { overall: Overall; caption: string; uid: string }) {
  const shown = useShownAfter(APPEAR_MS, uid);
  return (
    <>
      {levelSegments(overall.level).map((segment, n) => (
        <g key={segment.level}>
          <path class="dial-track dial-track-segment" d={arcPath(segment.from, segment.to)} />
          {segment.lit && (
            <path
              class={`dial-segment${shown ? ' is-shown' : ''}`}
              style={{ transitionDelay: `${n * 110}ms` }}
              d={arcPath(segment.from, segment.to)}
              stroke={`url(#${uid}-warm)`}
            />
          )}
          <text
            class={`dial-level${segment.level === overall.level ? ' is-current' : ''}`}
            x={segment.label.x}
            y={segment.label.y}
            text-anchor="middle"
            dominant-baseline="central"
          >
            {segment.level}
          </text>
        </g>
      ))}
      <text class="dial-value" x={DIAL_CENTRE} y={DIAL_CENTRE - 12} text-anchor="middle" dominant-baseline="central">
        {overall.level}
      </text>
      <text class="dial-sub" x={DIAL_CENTRE} y={DIAL_CENTRE + 34} text-anchor="middle">
        {`${Number.isFinite(overall.score) ? Math.round(overall.score) : '—'} / 100`}
      </text>
      {caption && (
        <text class="dial-caption" x={DIAL_CENTRE} y={DIAL_CENTRE + 54} text-anchor="middle">
          {caption}
        </text>
      )}
    </>
  );
}

function BandDial({ overall, caption, uid }: { overall: Overall; caption: string; uid: string }) {
  const { band, fraction } = dialValue(overall);
  const shown = useShownAfter(APPEAR_MS, uid);
  const grow = useEased(FILL_MS, APPEAR_MS, uid);
  const count = useEased(COUNT_MS, 0, uid);
  const end = fillAngle(fraction * grow);
  const knob = polar(end);
  const target = band ?? overall.score;
  const value = Number.isFinite(target) ? target * count : NaN;
  const text = band !== null ? bandText(value) : Number.isFinite(value) ? String(Math.round(value)) : '—';
  return (
    <>
      <path class="dial-track" d={arcPath(ARC_START, ARC_START + ARC_SWEEP)} />
      {bandTicks().map((tick) => (
        <g key={tick.value}>
          <line class="dial-tick" x1={tick.from.x} y1={tick.from.y} x2={tick.to.x} y2={tick.to.y} />
          {tick.label && (
            <text class="dial-number" x={tick.label.x} y={tick.label.y} text-anchor="middle" dominant-baseline="central">
              {tick.value}
            </text>
          )}
        </g>
      ))}
      {shown && fraction * grow > 0.002 && <path class="dial-fill" d={arcPath(ARC_START, end)} stroke={`url(#${uid}-warm)`} />}
      {shown && (
        <g class="dial-knob">
          <circle cx={knob.x} cy={knob.y} r={11} fill="#f8c078" opacity={0.5} filter={`url(#${uid}-glow)`} />
          <circle cx={knob.x} cy={knob.y} r={6.5} fill="#fff7ec" stroke="#e2703a" stroke-width={2.5} />
        </g>
      )}
      <text class="dial-value" x={DIAL_CENTRE} y={DIAL_CENTRE - 4} text-anchor="middle" dominant-baseline="central">
        {text}
      </text>
      {caption && (
        <text class="dial-caption" x={DIAL_CENTRE} y={DIAL_CENTRE + 36} text-anchor="middle">
          {caption}
        </text>
      )}
    </>
  );
}

/** The overall result on a 270° dial: six CEFR segments, or a band (or score) arc with ticks. */
export function ScoreDial({ overall, caption, uid, label }: { overall: Overall; caption: string; uid: string; label: string }) {
  return (
    <svg class="score-dial" width={DIAL_SIZE} height={DIAL_SIZE} viewBox={`0 0 ${DIAL_SIZE} ${DIAL_SIZE}`} role="img" aria-label={label}>
      <defs>
        <Gradient id={`${uid}-warm`} />
        <filter id={`${uid}-glow`} x="-100%" y="-100%" width="300%" height="300%">
          <feGaussianBlur stdDeviation="5" />
        </filter>
      </defs>
      <circle class="dial-face" cx={DIAL_CENTRE} cy={DIAL_CENTRE} r={DIAL_RADIUS - 44} />
      {overall.level ? <LevelDial overall={overall} caption={caption} uid={uid} /> : <BandDial overall={overall} caption={caption} uid={uid} />}
    </svg>
  );
}
