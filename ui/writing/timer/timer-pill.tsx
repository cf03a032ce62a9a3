import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { Icon } from '../../kit/icon';
import { returnTo, takeReturnPoint, type ReturnPoint } from '../../kit/return-point';
import { useStore } from '../../store/use-store';
import { pauseTimer, resetTimer, startTimer, timerStore } from './page-timer';
import { timerAction, timerFraction, timerText } from './timer-state';
import { TimerDial } from './timer-dial';

const PRESETS = [20, 40, 60, 0] as const;

export function TimerPill() {
  const { m, plural } = useTexts();
  const t = m.editor.timer;
  const state = useStore(timerStore);
  const [open, setOpen] = useState(false);
  const wrap = useRef<HTMLDivElement>(null);
  const back = useRef<ReturnPoint | null>(null);
  const { text, overtime } = timerText(state);
  const action = timerAction(state);

  // The menu stays open while it is used; a press outside it or Escape closes it.
  useEffect(() => {
    if (!open) return;
    const onPointer = (event: MouseEvent) => {
      if (!wrap.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.stopPropagation();
      setOpen(false);
      returnTo(back.current);
    };
    document.addEventListener('mousedown', onPointer, true);
    window.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
      window.removeEventListener('keydown', onKey, true);
    };
  }, [open]);

  const classes = ['timer-pill', state.running && 'is-running', overtime && 'is-overtime'].filter(Boolean).join(' ');
  return (
    <div class="timer" ref={wrap}>
      <button type="button" class={classes} title={t.label} aria-haspopup="dialog" aria-expanded={open} onClick={() => {
          if (!open) back.current = takeReturnPoint();
          setOpen(!open);
        }}
      >
        <TimerDial fraction={timerFraction(state)} />
        <span class="timer-pill-text">{text}</span>
      </button>
      {open && (
        <div class="timer-menu" role="dialog" aria-label={t.label}>
          <div class="timer-menu-caption">{t.label}</div>
          <div class={overtime ? 'timer-menu-time is-overtime' : 'timer-menu-time'}>{text}</div>
          {overtime && <div class="timer-menu-note">{t.overtime}</div>}
          <div class="timer-menu-actions">
            <button type="button" class="button button-primary" onClick={() => (state.running ? pauseTimer() : startTimer())}>
              <Icon name={action === 'pause' ? 'pause' : 'play'} size={15} />
              {t[action]}
            </button>
            <button type="button" class="button" onClick={() => resetTimer()}>
              <Icon name="reset" size={15} />
              {t.reset}
            </button>
          </div>
          <div class="timer-menu-caption">{t.presets}</div>
          <div class="timer-presets">
            {PRESETS.map((minutes) => (
              <button
                key={minutes}
                type="button"
                class="chip"
                aria-pressed={state.limit === minutes}
                onClick={() => resetTimer(minutes)}
              >
                {minutes > 0 ? plural(m.common.minutes, minutes) : t.noTimer}
              </button>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
