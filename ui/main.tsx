import { render } from 'preact';
import { isDesktop, host } from './bridge/host';

async function call(command: string): Promise<unknown> {
  if (isDesktop) return host().invoke(command);
  if (command === 'boot') return { version: '2.0.0', platform: 'web' };
  return localStorage.getItem('writer.library.v2');
}

function settle<T>(p: Promise<T>): Promise<{ ok: T } | { error: string }> {
  return p.then((ok) => ({ ok }), (e: unknown) => ({ error: String(e) }));
}

async function start(): Promise<void> {
  const [boot, library] = await Promise.all([settle(call('boot')), settle(call('library_load'))]);
  const root = document.getElementById('root');
  if (!root) return;
  render(
    <main style={{ padding: '24px', fontFamily: 'system-ui, sans-serif' }}>
      <h1>Lumora Writer</h1>
      <pre id="boot">{JSON.stringify(boot, null, 2)}</pre>
      <pre id="library">{JSON.stringify(library, null, 2)}</pre>
    </main>,
    root,
  );
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      performance.mark('writer:interactive');
      performance.mark('writer:splash-end');
      document.documentElement.classList.remove('splashing');
      document.documentElement.classList.add('app-in');
      document.getElementById('splash')?.remove();
    }),
  );
}

void start();
