export type SaveKind = 'writer' | 'pdf' | 'html' | 'txt';

/** The centre connection as the host hands it over with the boot information. */
export interface CentreConnection {
  url: string;
  token: string;
  centre_name: string;
  student_name: string;
}

export interface BootInfo {
  version: string;
  platform: string;
  os: string;
  arch: string;
  data_dir: string;
  library_path: string;
  open_path: string | null;
  centre?: CentreConnection | null;
  /** Why a configured centre connection was refused at start-up, when it was. */
  centre_error?: string | null;
  /** The library file's size in bytes at start-up; null when there is none. */
  library_bytes?: number | null;
}

export interface FileText {
  path: string;
  text: string;
  /** Which file was read (the host's size, time and file number), for a later write to check; absent in preview. */
  version?: string;
}

export interface CentreAnswer {
  status: number;
  body: unknown;
}

export interface SaveOptions {
  title?: string;
  label?: string;
  reveal?: boolean;
}

export interface CentreOptions {
  token?: string | null;
  body?: unknown;
  idempotency?: string | null;
}

/**
 * A library file ready to send: its text, or, for hosts that take it inside JSON arguments, the same text written as
 * a JSON string (what JSON.stringify gives for it) in UTF-8 between `before` and `after`. Each is made only when
 * asked for.
 */
export interface LibraryFileText {
  text(): string;
  quotedUtf8(before: string, after: string): Uint8Array;
  /**
   * The arguments of `library_save_changes` as JSON: the file as text and ranges of the file saved before it, which
   * the host holds. Null when there is nothing to build on.
   */
  changes(): string | null;
}

/**
 * The stored library: its text, or the value a host has already parsed from it (an object or array); null when there
 * is none.
 */
export type StoredLibrary = string | { readonly value: object } | null;

/** Every operation that needs the native side. All reject with a short error string. */
export interface Bridge {
  boot(): Promise<BootInfo>;
  loadLibrary(): Promise<StoredLibrary>;
  /** Answers the size written in bytes, or null when the host does not say. */
  saveLibrary(file: LibraryFileText): Promise<number | null>;
  /** Keeps the unreadable library beside the real one; answers where it went, or null when there was nothing to keep. */
  setAsideLibrary(): Promise<string | null>;
  /** Keeps library entries that could not be read beside the library, before a save leaves them out; answers where. */
  keepUnreadable(entries: readonly unknown[]): Promise<string>;
  openDataDir(): Promise<void>;
  /** The web view's spell checker follows the English the checks expect, and accepts the student's own words. */
  setSpelling(dialect: 'british' | 'american', words: readonly string[]): Promise<void>;
  saveText(kind: SaveKind, name: string, text: string, options?: SaveOptions): Promise<string | null>;
  saveBytes(kind: SaveKind, name: string, bytes: Uint8Array, options?: SaveOptions): Promise<string | null>;
  openWriter(options?: SaveOptions): Promise<FileText | null>;
  readWriter(path: string): Promise<FileText>;
  /**
   * Rewrites a linked manuscript. Given the version last read or written there, rejects with "linked_file_changed"
   * when another file stands there now. Answers the version written, or null when the host keeps none.
   */
  writeLinked(path: string, text: string, version?: string | null): Promise<string | null>;
  centre(method: string, url: string, options?: CentreOptions): Promise<CentreAnswer>;
}

export interface WindowOps {
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  close(): Promise<void>;
  startDragging(): Promise<void>;
  /** Tells a screen reader `text` through the desktop window (see `kit/announcer.ts`); nothing in a browser. */
  announce(text: string): Promise<void>;
  /** A handler that answers false keeps the window open: it holds words it could not save and asks first. */
  onCloseRequested(handler: () => unknown): () => void;
}
