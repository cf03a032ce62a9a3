import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { LANGS } from '../../i18n/languages';
import { useTexts } from '../../i18n/use-texts';
import type { Document } from '../../library/document';
import { prefsStore } from '../../prefs/store';
import { Icon } from '../../kit/icon';
import { Modal, ModalHeader } from '../../kit/modal';
import { useStore } from '../../store/use-store';
import { EXAM_IDS, tasksOf, type ExamId, type TaskId } from '../../model/tasks';
import { countWords } from '../../model/words';
import { htmlToText } from '../../model/text';
import { errorMessage } from '../../centre/error-message';
import { ExtraIcon } from '../icons';
import { dismissAssessment, startAssessment } from '../jobs';
import type { AssessmentMode, CentreError } from '../../centre/protocol';
import { initialChoices, lengthCheck, minutesUsed, taskForExam, type AssessChoices, type RunningTime } from './form-rules';

interface FormProps {
  doc: Document;
  failure: CentreError | undefined;
  /** Opened by the end of the time, not by the student. */
  atTimeUp?: boolean;
  /** Read when the draft is sent: the dialog knows nothing of the editor's timer. */
  runningTime: () => RunningTime;
  onClose: () => void;
}

function ModeCard({ mode, chosen, onChoose }: { mode: AssessmentMode; chosen: boolean; onChoose: () => void }) {
  const { m } = useTexts();
  const full = mode === 'full';
  const list = full ? m.assess.fullList : m.assess.quickList;
  return (
    <button type="button" class={`assess-mode assess-mode-${mode}`} aria-pressed={chosen} onClick={onChoose}>
      <span class="assess-mode-top">
        <span class="assess-mode-icon">{full ? <Icon name="sparkle" size={18} /> : <ExtraIcon name="zap" size={18} />}</span>
        {/* Drawn in capitals, which WebKitGTK 2.50 hands on as written (read letter by letter): said as words. */}
        <span class="assess-mode-model" aria-hidden="true">{full ? m.assess.fullModel : m.assess.quickModel}</span>
        <span class="spoken-only">{full ? m.assess.fullModel : m.assess.quickModel}, </span>
        <span class="assess-mode-check" aria-hidden="true">
          <Icon name="check" size={14} />
        </span>
      </span>
      <span class="assess-mode-title">{full ? m.assess.full : m.assess.quick}</span>
      <span class="spoken-only">, </span>
      <span class="assess-mode-time">
        <Icon name="clock" size={13} />
        {full ? m.assess.fullTime : m.assess.quickTime}
      </span>
      <span class="spoken-only">. </span>
      <ul class="assess-mode-list">
        {list.map((item) => (
          <li key={item}>
            <Icon name="check" size={13} />
            {item}
            <span class="spoken-only">. </span>
          </li>
        ))}
      </ul>
    </button>
  );
}

export function AssessForm({ doc, failure, atTimeUp = false, runningTime, onClose }: FormProps) {
  const t = useTexts();
  const { m } = t;
  const prefs = useStore(prefsStore);
  const [choices, setChoices] = useState<AssessChoices>(() => initialChoices(doc, prefs, t.lang));
  const text = htmlToText(doc.content);
  const count = countWords(text);
  const check = lengthCheck(choices.exam, choices.task, count);
  const set = (patch: Partial<AssessChoices>) => setChoices((old) => ({ ...old, ...patch }));
  const primary = useRef<HTMLButtonElement>(null);

  // The dialog would focus the first mode card; the primary button is where the student expects to be.
  // This runs after the dialog's own focusing, which belongs to a child, and before the dialog is first painted:
  // an Enter pressed the moment it shows must send, not pick a mode.
  // Opened by the end of the time, it comes under the keys of a student still typing, whose next space or Enter must
  // not send the draft: the dialog's own first control keeps the focus.
  useLayoutEffect(() => {
    if (!atTimeUp) primary.current?.focus({ preventScroll: true });
  }, []);

  const send = () => {
    if (check.blocked) return;
    dismissAssessment(doc.id);
    void startAssessment({
      docId: doc.id,
      text,
      mode: choices.mode,
      exam: choices.exam,
      task: choices.task,
      feedbackLanguage: choices.feedbackLanguage,
      minutesUsed: minutesUsed(runningTime(), doc),
    });
  };

  const lineText =
    check.line.kind === 'plain'
      ? t.plural(m.assess.wordsLine, count, { count: t.number(count) })
      : check.line.kind === 'enough'
        ? t.plural(m.assess.wordsEnough, count, { count: t.number(count) })
        : t.plural(m.assess.wordsShort, count, { count: t.number(count), min: t.number(check.line.min) });

  return (
    <Modal label={m.assess.title} width={720} class="assess" onClose={onClose}>
      <ModalHeader title={m.assess.title} subtitle={m.assess.subtitle} />
      <div class="assess-body">
        {failure && (
          <div class="assess-failure" role="alert">
            <Icon name="alert" size={18} />
            <p>
              <strong>{m.assess.failed}</strong>. {errorMessage(failure, m, t.lang)}
            </p>
          </div>
        )}
        <div class="assess-modes">
          <ModeCard mode="full" chosen={choices.mode === 'full'} onChoose={() => set({ mode: 'full' })} />
          <ModeCard mode="quick" chosen={choices.mode === 'quick'} onChoose={() => set({ mode: 'quick' })} />
        </div>
        <div class="assess-fields">
          <label class="assess-field">
            <span class="assess-label">{m.assess.test}</span>
            <select
              class="select"
              value={choices.exam}
              onChange={(event) => {
                const exam = event.currentTarget.value as ExamId;
                set({ exam, task: taskForExam(exam, choices.task) });
              }}
            >
              {EXAM_IDS.map((exam) => (
                <option key={exam} value={exam}>
                  {m.exams[exam].name}
                </option>
              ))}
            </select>
          </label>
          <label class="assess-field">
            <span class="assess-label">{m.assess.format}</span>
            <select class="select" value={choices.task} onChange={(event) => set({ task: event.currentTarget.value as TaskId })}>
              {tasksOf(choices.exam).map((row) => (
                <option key={row.task} value={row.task}>
                  {(m.tasks[choices.exam] as Record<string, { name: string }>)[row.task]?.name ?? row.task}
                </option>
              ))}
            </select>
          </label>
          <div class="assess-field">
            <span class="assess-label" id="assess-feedback-label">
              {m.assess.feedbackIn}
            </span>
            <div class="segmented" role="group" aria-labelledby="assess-feedback-label">
              {LANGS.map((lang) => (
                <button
                  key={lang}
                  type="button"
                  class="segment"
                  aria-pressed={choices.feedbackLanguage === lang}
                  onClick={() => set({ feedbackLanguage: lang })}
                >
                  {m.lang[lang]}
                </button>
              ))}
            </div>
          </div>
        </div>
        <p class={`assess-words assess-words-${check.line.kind}`}>
          <Icon name={check.line.kind === 'short' ? 'alert' : 'check-circle'} size={16} />
          {lineText}
        </p>
        <p class="assess-privacy">
          <ExtraIcon name="lock" size={14} />
          {m.assess.privacy}
        </p>
      </div>
      <footer class="assess-foot">
        {check.blocked && <p class="assess-blocked">{t.plural(m.assess.minimum, check.least, { min: t.number(check.least) })}</p>}
        <button type="button" class="button button-quiet" onClick={onClose}>
          {m.common.cancel}
        </button>
        <button ref={primary} type="button" class="button button-primary" disabled={check.blocked} onClick={send}>
          <Icon name="sparkle" size={16} />
          {failure ? m.assess.tryAgain : m.assess.assess}
        </button>
      </footer>
    </Modal>
  );
}
