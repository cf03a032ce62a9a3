// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { applyIssueInEditor, applyToContent, withApplied } from './apply';
import { normaliseAssessments } from '../model/stored';
import type { Issue } from '../model/result';

const issue = (quote: string, suggestion: string): Issue => ({ quote, suggestion, type: 'grammar', severity: 'minor', explanation: '' });

describe('applying a correction to stored content', () => {
  it('replaces the passage nearest to where it was assessed, across inline elements, and merges the text', () => {
    const content = '<p>He go home.</p><p>Then he <em>go</em> to school.</p>';
    const assessed = 'He go home.\n\nThen he go to school.';
    expect(applyToContent(content, issue('he go to', 'he goes to'), assessed)).toBe('<p>He go home.</p><p>Then he goes to school.</p>');
  });

  it('keeps the paragraph structure when the passage ends inside a paragraph', () => {
    expect(applyToContent('<p>I has a dog.</p>', issue('has', 'have'), 'I has a dog.')).toBe('<p>I have a dog.</p>');
  });

  it('gives nothing when the passage is no longer in the draft', () => {
    expect(applyToContent('<p>I have a dog.</p>', issue('I has', 'I have'), 'I has a dog.')).toBeNull();
  });
});

describe('applying a correction in the editor', () => {
  it('replaces the passage and refuses one that is gone or has no suggestion', () => {
    const editor = document.createElement('div');
    editor.contentEditable = 'true';
    editor.innerHTML = '<p>She dont know.</p>';
    document.body.append(editor);
    expect(applyIssueInEditor(editor, issue('dont', 'doesn’t'), 'She dont know.')).toBe(true);
    expect(editor.textContent).toBe('She doesn’t know.');
    expect(applyIssueInEditor(editor, issue('dont', 'doesn’t'), 'She dont know.')).toBe(false);
    expect(applyIssueInEditor(editor, issue('know', ''), 'She dont know.')).toBe(false);
    editor.remove();
  });
});

describe('the applied list', () => {
  it('appends an index once, only to the named assessment', () => {
    const list = normaliseAssessments([
      { id: 'a2', result: {} },
      { id: 'a1', result: {}, applied: [0] },
    ]);
    const once = withApplied(list, 'a1', 2);
    expect(once.map((a) => a.applied)).toEqual([undefined, [0, 2]]);
    expect(once[0]).toBe(list[0]);
    expect(withApplied(once, 'a1', 2)[1]).toBe(once[1]);
  });
});
