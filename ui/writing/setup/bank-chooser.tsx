import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { Icon } from '../../kit/icon';
import { EXAM_IDS, tasksOf, type ExamId, type TaskId } from '../../model/tasks';
import type { BankQuestion } from '../../model/question-bank/bank';
import type { QuestionKind } from '../../model/question-bank/topics';
import { useStore } from '../../store/use-store';

type BankModule = typeof import('../../model/question-bank/bank');

export interface ChosenQuestion {
  exam: ExamId;
  task: TaskId;
  kind: QuestionKind;
  prompt: string;
}

interface ChooserProps {
  exam: ExamId;
  task: TaskId;
  onChoose: (question: ChosenQuestion) => void;
  onBack: () => void;
}

const BANK_EXAMS = EXAM_IDS.filter((exam) => exam !== 'free');

// The bank is a few hundred lines of questions and figures: it loads when the student first asks for it.
let loading: Promise<BankModule> | undefined;
const loadBank = () => (loading ??= import('../../model/question-bank/bank'));

/** The question bank inside the set-up: filter by exam, task and kind, search by topic, or take a fresh one at random. */
export function BankChooser({ exam: startExam, task: startTask, onChoose, onBack }: ChooserProps) {
  const t = useTexts();
  const { m } = t;
  const b = m.bank;
  const [bank, setBank] = useState<BankModule | null>(null);
  const startsInBank = startExam !== 'free';
  const [exam, setExam] = useState<ExamId>(startsInBank ? startExam : 'ielts_academic');
  const [task, setTask] = useState<TaskId>(startsInBank ? startTask : 'task2');
  const [kind, setKind] = useState<QuestionKind | null>(null);
  const [search, setSearch] = useState('');
  const [allPractised, setAllPractised] = useState(false);
  const searchField = useRef<HTMLInputElement>(null);
  const documents = useStore(library.libraryStore).documents;

  useEffect(() => {
    let live = true;
    void loadBank().then((module) => live && setBank(module));
    searchField.current?.focus({ preventScroll: true });
    return () => {
      live = false;
    };
  }, []);

  const practised = useMemo(() => bank?.practisedPrompts(documents.map((d) => d.prompt)) ?? new Set<string>(), [bank, documents]);
  const topicName = (topic: string) => (b.topics as Record<string, string>)[topic] ?? topic;
  const kindName = (k: string) => (b.kinds as Record<string, string>)[k] ?? k;
  const shown = bank ? bank.filterBank(bank.BANK, { exam, task, kind, search }, topicName) : [];
  const kinds = bank ? bank.kindsOf(bank.BANK, exam, task) : [];
  const tasks = t.m.tasks[exam] as Record<string, { name: string } | undefined>;

  const choose = (q: BankQuestion) => onChoose({ exam, task: q.task, kind: q.kind, prompt: q.prompt });
  const refilter = (change: () => void) => {
    change();
    setAllPractised(false);
  };
  const random = () => {
    const q = bank?.randomUnpractised(shown, practised);
    if (q) choose(q);
    else setAllPractised(true);
  };

  return (
    <div class="bank" role="group" aria-labelledby="bank-title">
      <div class="bank-head">
        <h3 class="bank-title" id="bank-title">
          {b.title}
        </h3>
        <button type="button" class="link-button bank-back" onClick={onBack}>
          <Icon name="arrow-left" size={14} />
          {b.back}
        </button>
      </div>
      <div class="bank-filters">
        <label class="field">
          <span class="field-label">{b.exam}</span>
          <select
            class="select"
            value={exam}
            onChange={(event) => {
              const next = event.currentTarget.value as ExamId;
              refilter(() => {
                setExam(next);
                setTask(tasksOf(next)[0]?.task ?? 'task2');
                setKind(null);
              });
            }}
          >
            {BANK_EXAMS.map((id) => (
              <option key={id} value={id}>
                {m.exams[id].name}
              </option>
            ))}
          </select>
        </label>
        <label class="field">
          <span class="field-label">{b.task}</span>
          <select
            class="select"
            value={task}
            onChange={(event) => {
              const next = event.currentTarget.value as TaskId;
              refilter(() => {
                setTask(next);
                setKind(null);
              });
            }}
          >
            {tasksOf(exam).map((row) => (
              <option key={row.task} value={row.task}>
                {tasks[row.task]?.name ?? row.task}
              </option>
            ))}
          </select>
        </label>
        <label class="field">
          <span class="field-label">{b.kind}</span>
          <select
            class="select"
            value={kind ?? ''}
            onChange={(event) => {
              const next = event.currentTarget.value;
              refilter(() => setKind(next ? (next as QuestionKind) : null));
            }}
          >
            <option value="">{b.allKinds}</option>
            {kinds.map((k) => (
              <option key={k} value={k}>
                {kindName(k)}
              </option>
            ))}
          </select>
        </label>
        <label class="field bank-search">
          <span class="field-label">{b.search}</span>
          <input
            ref={searchField}
            type="search"
            class="input"
            value={search}
            placeholder={b.searchPlaceholder}
            onInput={(event) => {
              const next = event.currentTarget.value;
              refilter(() => setSearch(next));
            }}
          />
        </label>
      </div>
      <div class="bank-bar">
        <span class="bank-count" role="status">
          {bank ? t.plural(b.count, shown.length) : b.loading}
        </span>
        <button type="button" class="button button-quiet bank-random" disabled={!bank || shown.length === 0} onClick={random}>
          <Icon name="sparkle" size={15} />
          {b.random}
        </button>
      </div>
      {allPractised && (
        <p class="bank-note" role="alert">
          {b.allPractised}
        </p>
      )}
      {bank && shown.length === 0 && <p class="bank-note">{b.none}</p>}
      <ul class="bank-list" aria-labelledby="bank-title">
        {shown.map((q) => {
          const done = bank?.isPractised(q, practised) ?? false;
          return (
            <li key={q.id}>
              <button type="button" class="bank-item" data-practised={done ? '' : undefined} onClick={() => choose(q)}>
                <span class="bank-item-meta">
                  <span>{kindName(q.kind)}</span>
                  <span aria-hidden="true">·</span>
                  <span class="spoken-only">,</span>
                  <span>{topicName(q.topic)}</span>
                  {done && (
                    <span class="bank-item-done">
                      <span class="spoken-only">,</span>
                      <Icon name="check" size={13} />
                      {b.practised}
                    </span>
                  )}
                </span>
                <span class="bank-item-prompt">{q.prompt}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
