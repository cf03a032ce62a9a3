// Injected before any page script, on the app origin only. Defines the
// command entry point window.lumoraHost; its presence is the desktop flag.
(() => {
  'use strict';
  const secret = '@LUMORA_SECRET@';
  const origin = 'lumora://app/';

  async function post(path, body, headers) {
    let response;
    try {
      response = await fetch(origin + path, {
        method: 'POST',
        body,
        cache: 'no-store',
        headers: Object.assign({ 'x-lumora-secret': secret }, headers),
      });
    } catch (error) {
      throw String(error && error.message ? error.message : error);
    }
    const text = await response.text();
    if (!response.ok) throw text;
    // Answers are data: parsed, never evaluated.
    return text === '' ? null : JSON.parse(text);
  }

  const commandPath = (command) => 'ipc/' + encodeURIComponent(String(command));

  function invoke(command, args) {
    return post(commandPath(command), JSON.stringify(args == null ? {} : args), {
      'content-type': 'application/json',
    });
  }

  // Arguments already written as JSON, text or UTF-8 bytes, for callers that
  // build large ones from parts. Bytes go as an ArrayBuffer (see below).
  function invokeJson(command, argsJson) {
    let body = argsJson;
    if (ArrayBuffer.isView(body)) {
      body = body.byteOffset === 0 && body.byteLength === body.buffer.byteLength
        ? body.buffer
        : body.buffer.slice(body.byteOffset, body.byteOffset + body.byteLength);
    }
    return post(commandPath(command), body, { 'content-type': 'application/json' });
  }

  function invokeBytes(command, bytes, headers) {
    // An ArrayBuffer of exactly the bytes, never a Blob or File: WebKitGTK
    // 2.50 crashes reading such a body in a custom-scheme request. Can go
    // once the oldest WebKitGTK we support reads them.
    let body = bytes;
    if (ArrayBuffer.isView(bytes)) {
      body = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    }
    return post(commandPath(command), body, Object.assign({ 'content-type': 'application/octet-stream' }, headers));
  }

  const windowOp = (op) => () => post('window/' + op).then(() => undefined);
  const closeHandlers = new Set();
  const windowOps = Object.freeze({
    minimize: windowOp('minimize'),
    toggleMaximize: windowOp('toggle-maximize'),
    close: windowOp('close'),
    startDragging: windowOp('start-dragging'),
    announce: (text) => post('window/announce', String(text), { 'content-type': 'text/plain;charset=utf-8' }).then(() => undefined),
    onCloseRequested(handler) {
      const entry = { handler };
      closeHandlers.add(entry);
      return () => { closeHandlers.delete(entry); };
    },
  });

  // Called by the host when the window is asked to close: every handler runs
  // to its end (failures ignored), then the host may close the window, unless
  // a handler answered false: it holds words it could not save and asks the
  // student first.
  async function closeRequested() {
    const settled = await Promise.allSettled([...closeHandlers].map((entry) => {
      try { return Promise.resolve(entry.handler()); } catch (error) { return Promise.reject(error); }
    }));
    const held = settled.some((outcome) => outcome.status === 'fulfilled' && outcome.value === false);
    try { await post(held ? 'window/close-held' : 'window/close-ready'); } catch (_) { /* the host closes on its own timer */ }
  }

  Object.defineProperty(window, '__lumoraCloseRequested', { value: closeRequested });
  Object.defineProperty(window, 'lumoraHost', {
    value: Object.freeze({ invoke, invokeJson, invokeBytes, window: windowOps }),
    enumerable: false, writable: false, configurable: false,
  });

  // Drag regions of the custom title bar: [data-drag-region], except on
  // anything that takes its own clicks.
  const ownClicks = 'button, input, textarea, select, option, a, label, [contenteditable]:not([contenteditable="false"]), [data-no-drag]';
  window.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    const target = event.target;
    if (!(target instanceof Element) || target.closest(ownClicks) || !target.closest('[data-drag-region]')) return;
    event.preventDefault();
    const root = document.documentElement;
    root.removeAttribute('data-window-drag');
    if (event.detail === 2) windowOps.toggleMaximize();
    // Marked once the host has begun moving the window, so whoever drives the pointer knows when to move it.
    else windowOps.startDragging().then(() => root.setAttribute('data-window-drag', ''), () => {});
  }, true);
})();
