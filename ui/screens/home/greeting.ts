export type Greeting = 'morning' | 'afternoon' | 'evening';

/** 05–11 morning, 12–17 afternoon, 18–04 evening, by the local hour. */
export function greetingFor(hour: number): Greeting {
  if (hour >= 5 && hour < 12) return 'morning';
  if (hour >= 12 && hour < 18) return 'afternoon';
  return 'evening';
}

/** The first word of a student's name, or empty. */
export function firstName(name: string | null | undefined): string {
  return (name ?? '').trim().split(/\s+/)[0] ?? '';
}
