import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { Switch } from '../../kit/controls';
import { Icon } from '../../kit/icon';
import { Modal, ModalHeader } from '../../kit/modal';
import { navigate } from '../../kit/navigation';
import type { SetupSeed } from '../../kit/overlays';
import { lengthText, timeText } from '../../model/tasks';
import { ExamStep, FormatStep } from './choice-steps';
import { SessionStep } from './session-step';
import { SetupSummary } from './setup-summary';
import { draftFields, previousStep, startWizard, wholeOrZero, type Wizard } from './wizard';
import './setup.css';

export function SetupDialog({ seed, onClose }: { seed: SetupSeed; onClose: () => void }) {
  const t = useTexts();
  const { m } = t;
  const [state, setState] = useState<Wizard>(() => startWizard(seed));
  const body = useRef<HTMLDivElement>(null);
  const update = (patch: Partial<Wizard> | ((old: Wizard) => Wizard)) =>
    setState((old) => (typeof patch === 'function' ? patch(old) : { ...old, ...patch }));

  // Each step puts the focus on its own starting point: the chosen card or row, or the title field.
  useLayoutEffect(() => {
    body.current?.querySelector<HTMLElement>('[data-autofocus]')?.focus({ preventScroll: true });
  }, [state.step]);

  const start = () => {
    const doc = library.createDocument(draftFields(state, m));
    onClose();
    navigate({ screen: 'editor', docId: doc.id });
  };

  const titles = [
    [m.setup.examTitle, m.setup.examHint],
    [m.setup.formatTitle, m.setup.formatHint],
    [m.setup.sessionTitle, m.setup.sessionHint],
  ] as const;
  const [title, hint] = titles[state.step];

  return (
    // Escape in the question bank steps back to the form, as from any view inside a dialog; the close button still closes.
    <Modal label={m.setup.title} width={940} class="setup" onClose={state.choosing ? () => update({ choosing: false }) : onClose}>
      <SetupSummary state={state} onStep={(step) => update({ step })} />
      <div class="setup-main">
        <ModalHeader title={title} subtitle={hint} onClose={onClose} closeLabel={m.common.close} />
        <div class="setup-body" ref={body} key={state.step}>
          {state.step === 0 && <ExamStep state={state} onChange={update} />}
          {state.step === 1 && <FormatStep state={state} onChange={update} />}
          {state.step === 2 && <SessionStep state={state} onChange={update} onStart={start} />}
        </div>
        <footer class="setup-foot">
          {state.step === 0 ? (
            <button type="button" class="button button-quiet" onClick={onClose}>
              {m.common.cancel}
            </button>
          ) : (
            <button type="button" class="button button-quiet" onClick={() => update({ step: previousStep(state) })}>
              <Icon name="arrow-left" size={16} />
              {m.common.back}
            </button>
          )}
          <span class="setup-foot-summary">
            {state.step === 2 &&
              `${timeText(t, wholeOrZero(state.minutes))} · ${lengthText(t, wholeOrZero(state.target))}`}
          </span>
          {state.step === 2 && (
            <label class="setup-foot-exam" title={m.setup.examConditionsHint}>
              <Switch
                label={m.setup.examConditions}
                checked={state.examConditions}
                onChange={(examConditions) => update({ examConditions })}
              />
              {m.setup.examConditions}
            </label>
          )}
          {/* Two elements, not one relabelled: WebKitGTK 2.50 sends no name change, so Orca would keep saying
              "Next" on the start button. */}
          {state.step < 2 ? (
            <button
              key="next"
              type="button"
              class="button button-primary"
              onClick={() => update({ step: state.step === 0 ? 1 : 2 })}
            >
              {m.common.next}
              <Icon name="arrow" size={16} />
            </button>
          ) : (
            <button key="start" type="button" class="button button-primary" onClick={start}>
              {m.setup.start}
              <Icon name="arrow" size={16} />
            </button>
          )}
        </footer>
      </div>
    </Modal>
  );
}
