import type en from './catalogues/en';
import type { Plural } from './plural';

type Widen<T> = T extends string
  ? string
  : T extends Plural
    ? Plural
    : T extends readonly [string, string]
      ? readonly [string, string]
      : T extends readonly (infer U)[]
        ? readonly Widen<U>[]
        : { readonly [K in keyof T]: Widen<T[K]> };

/** The shape every catalogue has: the English tree with its texts widened. */
export type Messages = Widen<typeof en>;
