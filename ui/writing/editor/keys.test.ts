import { describe, expect, it } from 'vitest';
import { editorKeyAction, manuscriptKeyCommand } from './keys';
import { linkAddress } from './links';

type Mods = Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>>;
// A key of the US layout: letters sit at their own physical key.
const key = (k: string, mods: Mods = {}) => onKey(/^[a-z]$/i.test(k) ? `Key${k.toUpperCase()}` : k, k, mods);
// The key at physical position `code` giving `k`, as under another layout.
const onKey = (code: string, k: string, mods: Mods = {}) => ({
  key: k,
  code,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  altKey: false,
  ...mods,
});
const plain = { focusMode: false, dialogOpen: false };

describe('editorKeyAction', () => {
  it.each([
    ['Ctrl Enter', key('Enter', { ctrlKey: true }), plain, 'assess'],
    ['Cmd Enter', key('Enter', { metaKey: true }), plain, 'assess'],
    ['Ctrl Shift S', key('S', { ctrlKey: true, shiftKey: true }), plain, 'save-as'],
    ['Ctrl S', key('s', { ctrlKey: true }), plain, 'save'],
    ['Ctrl S in capitals', key('S', { ctrlKey: true }), plain, 'save'],
    ['Ctrl Shift F', key('F', { ctrlKey: true, shiftKey: true }), plain, 'focus'],
    ['Ctrl F finds', key('f', { ctrlKey: true }), plain, 'find'],
    ['Russian Ctrl F (а) finds', onKey('KeyF', 'а', { ctrlKey: true }), plain, 'find'],
    ['Ctrl H replaces', key('h', { ctrlKey: true }), plain, 'replace'],
    ['Ctrl F under a dialog', key('f', { ctrlKey: true }), { focusMode: false, dialogOpen: true }, null],
    ['plain F is typing', key('f'), plain, null],
    ['Escape in focus mode', key('Escape'), { focusMode: true, dialogOpen: false }, 'leave-focus'],
    ['Escape with the palette or assess dialog open', key('Escape'), { focusMode: true, dialogOpen: true }, null],
    ['Escape outside focus mode', key('Escape'), plain, null],
    ['Ctrl Enter under a dialog', key('Enter', { ctrlKey: true }), { focusMode: false, dialogOpen: true }, null],
    ['Ctrl S under a dialog', key('s', { ctrlKey: true }), { focusMode: false, dialogOpen: true }, null],
    ['Ctrl Shift S under a dialog', key('S', { ctrlKey: true, shiftKey: true }), { focusMode: false, dialogOpen: true }, null],
    ['Ctrl Shift F under a dialog', key('F', { ctrlKey: true, shiftKey: true }), { focusMode: true, dialogOpen: true }, null],
    ['Ctrl K belongs to the app', key('k', { ctrlKey: true }), plain, null],
    ['plain S is typing', key('s'), plain, null],
    ['Ctrl Alt S is not a save', key('s', { ctrlKey: true, altKey: true }), plain, null],
    ['Russian Ctrl S (ы)', onKey('KeyS', 'ы', { ctrlKey: true }), plain, 'save'],
    ['Russian Ctrl Shift S (Ы)', onKey('KeyS', 'Ы', { ctrlKey: true, shiftKey: true }), plain, 'save-as'],
    ['Russian Ctrl Shift F (А)', onKey('KeyF', 'А', { ctrlKey: true, shiftKey: true }), plain, 'focus'],
    ['Russian Ctrl Enter', onKey('Enter', 'Enter', { ctrlKey: true }), plain, 'assess'],
    ['Russian plain ы is typing', onKey('KeyS', 'ы'), plain, null],
    ['F6', key('F6'), plain, 'next-region'],
    ['Shift F6', key('F6', { shiftKey: true }), plain, 'previous-region'],
    ['F6 in a dialog is the dialog\'s', key('F6'), { focusMode: false, dialogOpen: true }, null],
    ['Ctrl M', key('m', { ctrlKey: true }), plain, 'tab-mode'],
    ['Russian Ctrl M (ь)', onKey('KeyM', 'ь', { ctrlKey: true }), plain, 'tab-mode'],
    ['plain M is typing', key('m'), plain, null],
  ])('%s', (_name, event, context, action) => {
    expect(editorKeyAction(event, context)).toBe(action);
  });
});

describe('manuscriptKeyCommand', () => {
  it.each([
    ['Ctrl Z', key('z', { ctrlKey: true }), { command: 'undo', type: 'historyUndo' }],
    ['Ctrl Shift Z', key('Z', { ctrlKey: true, shiftKey: true }), { command: 'redo', type: 'historyRedo' }],
    ['Cmd Z', key('z', { metaKey: true }), { command: 'undo', type: 'historyUndo' }],
    ['Ctrl U', key('u', { ctrlKey: true }), { command: 'underline', type: 'format' }],
    ['Ctrl B', key('b', { ctrlKey: true }), { command: 'bold', type: 'format' }],
    ['Ctrl I', key('i', { ctrlKey: true }), { command: 'italic', type: 'format' }],
    ['Ctrl Shift B is not bold', key('B', { ctrlKey: true, shiftKey: true }), null],
    ['Ctrl Shift U is not underline', key('U', { ctrlKey: true, shiftKey: true }), null],
    ['Ctrl Alt Z is not undo', key('z', { ctrlKey: true, altKey: true }), null],
    ['plain Z is typing', key('z'), null],
    ['Russian Ctrl Z (я)', onKey('KeyZ', 'я', { ctrlKey: true }), { command: 'undo', type: 'historyUndo' }],
    ['Russian Ctrl Shift Z (Я)', onKey('KeyZ', 'Я', { ctrlKey: true, shiftKey: true }), { command: 'redo', type: 'historyRedo' }],
    ['Russian Ctrl B (и)', onKey('KeyB', 'и', { ctrlKey: true }), { command: 'bold', type: 'format' }],
    ['Russian Ctrl I (ш)', onKey('KeyI', 'ш', { ctrlKey: true }), { command: 'italic', type: 'format' }],
    ['Russian Ctrl U (г)', onKey('KeyU', 'г', { ctrlKey: true }), { command: 'underline', type: 'format' }],
    ['AZERTY Ctrl Z is the key marked Z, at W', onKey('KeyW', 'z', { ctrlKey: true }), { command: 'undo', type: 'historyUndo' }],
    ['AZERTY Ctrl A at Q is no undo', onKey('KeyQ', 'a', { ctrlKey: true }), null],
    ['Russian plain я is typing', onKey('KeyZ', 'я'), null],
  ])('%s', (_name, event, command) => {
    expect(manuscriptKeyCommand(event)).toEqual(command);
  });
});

describe('linkAddress', () => {
  it.each([
    ['  ', null],
    ['example.com', 'https://example.com'],
    ['HTTP://example.com', 'HTTP://example.com'],
    ['https://x.org/a', 'https://x.org/a'],
    ['MailTo:me@x.org', 'MailTo:me@x.org'],
    ['javascript:alert(1)', 'https://javascript:alert(1)'],
    ['ftp://x.org', 'https://ftp://x.org'],
  ])('%j becomes %j', (input, address) => {
    expect(linkAddress(input)).toBe(address);
  });
});
