import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { Icon } from '../../kit/icon';

/** `fixed`: the question of a draft written in exam conditions, which stays as the test set it. */
export function QuestionCard({ docId, prompt, fixed }: { docId: string; prompt: string; fixed: boolean }) {
  const { m } = useTexts();
  const [editing, setEditing] = useState(false);
  const [collapsed, setCollapsed] = useState(false);
  const [draft, setDraft] = useState(prompt);
  const area = useRef<HTMLTextAreaElement>(null);

  // The text area follows later changes of the stored question.
  useEffect(() => setDraft(prompt), [prompt]);
  useEffect(() => {
    if (editing) area.current?.focus();
  }, [editing]);

  const save = () => {
    library.updateDocument(docId, { prompt: draft.trim() });
    setEditing(false);
  };

  return (
    <section class={collapsed ? 'question-card is-collapsed' : 'question-card'} aria-label={m.editor.question}>
      <div class="question-head">
        <span class="question-eyebrow">{m.editor.question}</span>
        <div class="question-tools">
          {!editing && !fixed && (
            <button
              type="button"
              class="icon-button"
              title={m.editor.editQuestion}
              aria-label={m.editor.editQuestion}
              onClick={() => {
                setDraft(prompt);
                setCollapsed(false);
                setEditing(true);
              }}
            >
              <Icon name="edit" size={15} />
            </button>
          )}
          <button
            type="button"
            class="icon-button question-collapse"
            title={collapsed ? m.editor.showQuestion : m.editor.hideQuestion}
            aria-label={collapsed ? m.editor.showQuestion : m.editor.hideQuestion}
            aria-expanded={!collapsed}
            onClick={() => setCollapsed(!collapsed)}
          >
            <Icon name="chevron-down" size={16} />
          </button>
        </div>
      </div>
      {!collapsed &&
        (editing && !fixed ? (
          <div class="question-edit">
            <textarea
              ref={area}
              rows={4}
              value={draft}
              aria-label={m.editor.question}
              onInput={(event) => setDraft(event.currentTarget.value)}
            />
            <div class="question-actions">
              <button type="button" class="button" onClick={() => setEditing(false)}>
                {m.common.cancel}
              </button>
              <button type="button" class="button button-primary" onClick={save}>
                {m.editor.saveQuestion}
              </button>
            </div>
          </div>
        ) : prompt ? (
          <p class="question-text">{prompt}</p>
        ) : (
          <p class="question-text is-empty">{m.editor.noQuestion}</p>
        ))}
    </section>
  );
}
