/** Host and bridge failures travel as short strings; anything else is turned into one. */
export function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

export function rejectWith(error: unknown): Promise<never> {
  return Promise.reject(errorText(error));
}
