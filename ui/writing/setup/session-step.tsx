import { useEffect, useRef } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { sampleQuestions } from '../../model/samples';
import { structureTexts } from '../../model/structures';
import { BankChooser } from './bank-chooser';
import { structureChoices, timerChoices, anotherSample, chooseQuestion, type Wizard } from './wizard';

interface StepProps {
  state: Wizard;
  onChange: (change: Partial<Wizard> | ((old: Wizard) => Wizard)) => void;
}

/** Step 2: title, question, structure, timer and word target. Enter in the title starts the session. */
export function SessionStep({ state, onChange, onStart }: StepProps & { onStart: () => void }) {
  const t = useTexts();
  const { m } = t;
  const s = m.setup;
  const free = state.exam === 'free';
  const structures = structureChoices(state.exam, state.task);
  const name = (id: string) => (id === 'blank' ? s.noStructure : (structureTexts(m, id)?.name ?? id));
  const chipPressed = (minutes: number) => !state.customMinutes && state.minutes === minutes;
  const questionField = useRef<HTMLTextAreaElement>(null);
  const wasChoosing = useRef(false);

  // Back from the bank, the focus lands on the question it filled in (or left as it was).
  useEffect(() => {
    if (wasChoosing.current && !state.choosing) questionField.current?.focus({ preventScroll: true });
    wasChoosing.current = state.choosing;
  }, [state.choosing]);

  if (state.choosing) {
    return (
      <BankChooser
        exam={state.exam}
        task={state.task}
        onChoose={(question) => onChange((old) => chooseQuestion(old, question))}
        onBack={() => onChange({ choosing: false })}
      />
    );
  }

  return (
    <div class="session-form">
      <label class="field">
        <span class="field-label">{s.titleLabel}</span>
        <input
          type="text"
          class="input"
          data-autofocus=""
          // Named by its label alone: inside the label, WebKitGTK 2.50 adds the placeholder to the name.
          aria-label={s.titleLabel}
          value={state.title}
          placeholder={structureTexts(m, state.templateId)?.name ?? ''}
          onInput={(event) => onChange({ title: event.currentTarget.value })}
          onKeyDown={(event) => {
            if (event.key !== 'Enter' || event.isComposing || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
            event.preventDefault();
            onStart();
          }}
        />
      </label>

      <div class="field">
        <div class="field-label-row">
          <label class="field-label" for="setup-question">
            {s.questionLabel}
            {free && <span class="field-optional"> {s.questionOptional}</span>}
          </label>
          <span class="field-links">
            {sampleQuestions(state.exam, state.task).length > 1 && (
              <button type="button" class="link-button" onClick={() => onChange(anotherSample)}>
                {s.anotherOne}
              </button>
            )}
            <button type="button" class="link-button" onClick={() => onChange({ choosing: true })}>
              {m.bank.open}
            </button>
          </span>
        </div>
        <textarea
          id="setup-question"
          ref={questionField}
          class="input textarea"
          rows={4}
          value={state.question}
          placeholder={free ? s.questionPlaceholderFree : s.questionPlaceholder}
          onInput={(event) => onChange({ question: event.currentTarget.value })}
        />
      </div>

      {structures.length > 0 && (
        <div class="field" role="group" aria-labelledby="setup-structure">
          <span class="field-label" id="setup-structure">
            {s.structureLabel}
          </span>
          <div class="chips">
            {structures.map((id) => (
              <button
                type="button"
                key={id}
                class="chip"
                aria-pressed={state.templateId === id}
                onClick={() => onChange({ templateId: id })}
              >
                {name(id)}
              </button>
            ))}
          </div>
        </div>
      )}

      <div class="field-row">
        <div class="field" role="group" aria-labelledby="setup-timer">
          <span class="field-label" id="setup-timer">
            {s.timerLabel}
          </span>
          <div class="chips">
            {timerChoices(state.exam, state.task).map((minutes) => (
              <button
                type="button"
                key={minutes}
                class="chip"
                aria-pressed={chipPressed(minutes)}
                onClick={() => onChange({ minutes, customMinutes: false })}
              >
                {t.plural(m.common.minutes, minutes)}
              </button>
            ))}
            <button
              type="button"
              class="chip"
              aria-pressed={chipPressed(0)}
              onClick={() => onChange({ minutes: 0, customMinutes: false })}
            >
              {m.common.untimed}
            </button>
            <button
              type="button"
              class="chip"
              aria-pressed={state.customMinutes}
              onClick={() => onChange({ customMinutes: true })}
            >
              {s.custom}
            </button>
            {state.customMinutes && (
              <input
                type="number"
                class="input input-number"
                aria-label={s.minutesLabel}
                placeholder={s.minutesLabel}
                min={1}
                max={240}
                value={state.minutes > 0 ? String(state.minutes) : ''}
                ref={(el) => {
                  // Focused once, when "Custom" shows it.
                  if (el && !el.dataset.shown) {
                    el.dataset.shown = '1';
                    el.focus({ preventScroll: true });
                  }
                }}
                onInput={(event) => {
                  const n = Number(event.currentTarget.value);
                  onChange({ minutes: Number.isFinite(n) ? n : 0 });
                }}
              />
            )}
          </div>
        </div>
        <label class="field field-target">
          <span class="field-label">{s.targetLabel}</span>
          <input
            type="number"
            class="input input-number"
            min={0}
            max={5000}
            step={10}
            value={state.target}
            onInput={(event) => onChange({ target: event.currentTarget.value })}
          />
        </label>
      </div>
    </div>
  );
}
