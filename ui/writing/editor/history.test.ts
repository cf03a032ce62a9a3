// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { createHistory } from './history';
import { editKind } from './undo-steps';

afterEach(() => {
  document.body.innerHTML = '';
});

/** A manuscript with a history on a clock the test moves, and the engine's typing played by hand. */
function rig(html: string) {
  const el = document.createElement('div');
  el.contentEditable = 'true';
  el.innerHTML = html;
  document.body.append(el);
  let clock = 0;
  const history = createHistory(el, () => clock);
  const caret = (node: Node, offset: number) => {
    const range = document.createRange();
    range.setStart(node, offset);
    getSelection()?.removeAllRanges();
    getSelection()?.addRange(range);
  };
  const text = () => [...el.children].map((b) => b.textContent);
  /** Types `words` a key at a time, `gap` ms apart, at the caret's text node. */
  const type = (words: string, gap = 100) => {
    for (const ch of words) {
      clock += gap;
      history.before(editKind('insertText'));
      const selection = getSelection()!;
      const node = selection.focusNode as Text;
      const at = selection.focusOffset;
      node.insertData(at, ch);
      caret(node, at + 1);
      history.after();
    }
  };
  const pause = (ms: number) => {
    clock += ms;
  };
  return { el, history, caret, text, type, pause };
}

describe('the manuscript\'s undo history', () => {
  it('takes back what was typed between pauses, one sentence at a time, and redoes them in order', () => {
    const r = rig('<p>Start.</p>');
    r.caret(r.el.querySelector('p')!.firstChild!, 6);
    r.type(' One.');
    r.pause(1500);
    r.type(' Two.');
    r.pause(1200);
    r.type(' Three.');
    expect(r.text()).toEqual(['Start. One. Two. Three.']);
    const undos = [1, 2, 3].map(() => {
      r.history.undo();
      return r.text()[0];
    });
    expect(undos).toEqual(['Start. One. Two.', 'Start. One.', 'Start.']);
    expect(r.history.undo()).toBe(false);
    expect(getSelection()?.focusOffset).toBe(6);
    const redos = [1, 2, 3].map(() => {
      r.history.redo();
      return [r.text()[0], getSelection()?.focusOffset];
    });
    expect(redos).toEqual([['Start. One.', 11], ['Start. One. Two.', 16], ['Start. One. Two. Three.', 23]]);
    expect(r.history.redo()).toBe(false);
  });

  it('ends a step where the caret was moved, and a new edit forgets what was undone', () => {
    const r = rig('<p>ab</p>');
    const text = r.el.querySelector('p')!.firstChild!;
    r.caret(text, 2);
    r.type('cd');
    r.caret(text, 0);
    r.history.selectionMoved();
    r.type('x');
    r.history.undo();
    expect(r.text()).toEqual(['abcd']);
    r.type('y');
    expect(r.history.redo()).toBe(false);
    r.history.undo();
    r.history.undo();
    expect(r.text()).toEqual(['ab']);
  });

  it('brings a selection back with the step, and leaves blocks the step did not touch as they were', () => {
    const r = rig('<p>keep</p><p>word</p>');
    const [keep, word] = [...r.el.children];
    const range = document.createRange();
    range.selectNodeContents(word!);
    getSelection()?.removeAllRanges();
    getSelection()?.addRange(range);
    r.history.before(editKind('format'));
    word!.innerHTML = '<b>word</b>';
    r.history.after();
    r.history.close();
    r.history.undo();
    expect(r.el.innerHTML).toBe('<p>keep</p><p>word</p>');
    expect(r.el.firstElementChild).toBe(keep);
    expect(getSelection()?.toString()).toBe('word');
  });

  it('drops a step whose command changed nothing', () => {
    const r = rig('<p>a</p>');
    r.caret(r.el.querySelector('p')!.firstChild!, 1);
    r.type('b');
    r.history.close();
    r.history.before(editKind('format'));
    r.history.dropIfUnchanged();
    r.history.undo();
    expect(r.text()).toEqual(['a']);
  });
});
