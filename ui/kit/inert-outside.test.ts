// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { inertOutside } from './inert-outside';

afterEach(() => {
  document.body.innerHTML = '';
});

describe('inertOutside', () => {
  const page = () => {
    document.body.innerHTML = `
      <div id="root">
        <div id="screen"><aside id="rail" inert></aside></div>
        <div id="first"><div class="modal"></div></div>
        <div id="notices" aria-live="polite"></div>
        <div id="save-alert" role="alert"></div>
      </div>
      <div id="menu"></div>`;
  };
  const inert = () => [...document.querySelectorAll('[inert]')].map((el) => el.id);
  const byId = (id: string) => document.getElementById(id) as HTMLElement;

  it('makes all but the dialog, the notices and a standing alert inert, and frees only what it made inert, dialog over dialog', () => {
    page();
    const freeFirst = inertOutside(byId('first'));
    expect(inert()).toEqual(['screen', 'rail', 'menu']);
    // A second dialog drawn above the first.
    const second = document.createElement('div');
    second.id = 'second';
    byId('notices').before(second);
    const freeSecond = inertOutside(second);
    expect(inert()).toEqual(['screen', 'rail', 'first', 'menu']);
    freeSecond();
    expect(inert()).toEqual(['screen', 'rail', 'menu']);
    freeFirst();
    expect(inert()).toEqual(['rail']);
  });
});
