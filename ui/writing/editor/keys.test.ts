import { describe, expect, it } from 'vitest';
import { editorKeyAction, manuscriptKeyCommand } from './keys';
import { linkAddress } from './links';

const key = (k: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>> = {}) => ({
  key: k,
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
    ['Ctrl F alone is the browser\'s', key('f', { ctrlKey: true }), plain, null],
    ['Escape in focus mode', key('Escape'), { focusMode: true, dialogOpen: false }, 'leave-focus'],
    ['Escape with the palette or assess dialog open', key('Escape'), { focusMode: true, dialogOpen: true }, null],
    ['Escape outside focus mode', key('Escape'), plain, null],
    ['Ctrl K belongs to the shell', key('k', { ctrlKey: true }), plain, null],
    ['plain S is typing', key('s'), plain, null],
    ['Ctrl Alt S is not a save', key('s', { ctrlKey: true, altKey: true }), plain, null],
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
    ['Ctrl B stays the engine\'s', key('b', { ctrlKey: true }), null],
    ['Ctrl Shift U is not underline', key('U', { ctrlKey: true, shiftKey: true }), null],
    ['Ctrl Alt Z is not undo', key('z', { ctrlKey: true, altKey: true }), null],
    ['plain Z is typing', key('z'), null],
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
