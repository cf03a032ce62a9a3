import { describe, expect, it } from 'vitest';
import { ringFill } from './continue-card';
import { firstName, greetingFor } from './greeting';
import { bandChange, barHeights, sparklinePath, sparklinePoints } from './sparkline';

describe('greeting', () => {
  it.each([
    [4, 'evening'],
    [5, 'morning'],
    [11, 'morning'],
    [12, 'afternoon'],
    [17, 'afternoon'],
    [18, 'evening'],
    [0, 'evening'],
  ])('at %i o’clock: %s', (hour, greeting) => {
    expect(greetingFor(hour)).toBe(greeting);
  });

  it.each([
    ['  Dilnoza   Karimova  ', 'Dilnoza'],
    ['Aziz', 'Aziz'],
    ['   ', ''],
    [undefined, ''],
  ])('first name of %j', (name, first) => {
    expect(firstName(name)).toBe(first);
  });
});

describe('sparkline', () => {
  it('places the points in the 260 × 54 box with half a band of air', () => {
    // lo 5.5, hi 7: 6.0 sits at 46 − 0.5/1.5 × 38.
    expect(sparklinePoints([6, 6.5, 6])).toEqual([
      { x: 8, y: 33.3 },
      { x: 130, y: 20.7 },
      { x: 252, y: 33.3 },
    ]);
    expect(sparklinePath(sparklinePoints([5, 9]))).toBe('M8 42.2 L252 11.8');
  });

  it.each([
    [[6, 6.5, 6], -0.5],
    [[6, 7], 1],
    [[6.5, 6.5], null],
    [[6], null],
  ])('change of %j', (values, change) => {
    expect(bandChange(values)).toBe(change);
  });

  it('scales the week by the larger of 60 and the busiest day, never below 4 %', () => {
    expect(barHeights([0, 30, 60])).toEqual([0.04, 0.5, 1]);
    expect(barHeights([0, 300, 150])).toEqual([0.04, 1, 0.5]);
  });
});

describe('ringFill', () => {
  it.each([
    [120, 0, 1],
    [0, 0, 0],
    [125, 250, 0.5],
    [400, 250, 1],
  ])('%i words against target %i', (words, target, fill) => {
    expect(ringFill(words, target)).toBe(fill);
  });
});
