import './structure-glyph.css';

/**
 * A small sheet with one bar per section, for the first five sections. The first bar and the last one are short;
 * `lastOf` "section" shortens the last bar only when the structure's last section is among the five.
 */
export function StructureGlyph({ sections, lastOf = 'shown' }: { sections: number; lastOf?: 'shown' | 'section' }) {
  const shown = Math.min(5, Math.max(1, sections));
  const lastShort = lastOf === 'shown' || sections <= 5;
  return (
    <span class="structure-glyph" aria-hidden="true">
      {Array.from({ length: shown }, (_, i) => {
        const short = i === 0 || (i === shown - 1 && lastShort);
        return <span key={i} class="structure-glyph-bar" style={{ width: short ? '58%' : '92%' }} />;
      })}
    </span>
  );
}
