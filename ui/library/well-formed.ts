// Text pasted from a broken source can hold half of a surrogate pair. JSON.stringify writes it as an escape that
// no UTF-8 reader accepts, so everything that leaves the interface as a file or a library goes through here first.
import { mapJson } from '../store/lenient';

const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

/** U+FFFD in place of every lone surrogate, without the engine's own method. */
export function replaceLoneSurrogates(text: string): string {
  return text.replace(LONE_SURROGATE, '\uFFFD');
}

// Engines since 2023 have their own (WebKitGTK 2.50's among them); older ones use the pattern above, which can go
// once the package requires a WebKitGTK that has String.prototype.toWellFormed.
const toWellFormed = (String.prototype as { toWellFormed?: (this: string) => string }).toWellFormed;

/** The text with U+FFFD in place of every lone surrogate. */
export function wellFormed(text: string): string {
  return toWellFormed ? toWellFormed.call(text) : replaceLoneSurrogates(text);
}

/** A copy of a JSON value with every text (keys included) well formed; parts without a lone surrogate are shared. */
export function wellFormedValue<T>(value: T): T {
  return mapJson(value, (leaf) => (typeof leaf === 'string' ? wellFormed(leaf) : leaf), wellFormed);
}
