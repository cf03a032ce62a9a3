// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { issueRanges } from './highlights';
import { normaliseAssessment } from '../model/stored';

describe('issueRanges', () => {
  it('groups the live passages by type, leaving out applied issues, vanished passages and ones on a break', () => {
    const root = document.createElement('div');
    root.innerHTML = '<p>He go home and he go out.</p><p>Teh end.</p>';
    const assessment = normaliseAssessment({
      id: 'a1',
      text: 'He go home and he go out.\n\nTeh end.',
      applied: [3],
      result: {
        issues: [
          { quote: 'he go out', type: 'grammar' },
          { quote: 'Teh', type: 'spelling' },
          { quote: 'gone away', type: 'grammar' },
          { quote: 'He go', type: 'grammar' },
          { quote: 'out.\n\n', type: 'punctuation' },
        ],
      },
    })!;
    const ranges = issueRanges(root, assessment);
    expect([...ranges.keys()]).toEqual(['grammar', 'spelling']);
    expect(ranges.get('grammar')?.map((r) => r.toString())).toEqual(['he go out']);
    expect(ranges.get('spelling')?.map((r) => r.toString())).toEqual(['Teh']);
  });
});
