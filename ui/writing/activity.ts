/** The local calendar date as YYYY-MM-DD: a day is the student's day, not UTC's. */
export function dayKey(time: Date | number = Date.now()): string {
  const d = new Date(time);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}
