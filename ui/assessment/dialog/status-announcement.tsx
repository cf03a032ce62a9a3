import { useEffect, useState } from 'preact/hooks';

/**
 * A polite live region that hears each new status as a paragraph of its own. Text changed in place inside a
 * live region raises no event in WebKitGTK 2.50 (Debian 12); an inserted block element does. The visible line
 * can then count down every tick without a screen reader reading each second. Drop the paragraph swap once
 * the engine reports text changes in live regions.
 */
export function StatusAnnouncement({ text, changeKey }: { text: string; changeKey: string }) {
  const [said, setSaid] = useState({ key: changeKey, text, n: 0 });
  useEffect(() => {
    if (said.key !== changeKey) setSaid({ key: changeKey, text, n: said.n + 1 });
  }, [changeKey]);
  return (
    <div class="assess-announce" role="status" aria-live="polite">
      <p key={said.n}>{said.text}</p>
    </div>
  );
}
