import { bridge } from '../bridge';
import { createLibraryModel } from './model';

export type { Document, PendingRequest } from './document';
export type { Library, Activity } from './format';
export type { SaveState, UpdateOptions, NewDocumentFields } from './model';
export { normaliseDocument } from './document';
export { parseLibrary, serialiseLibrary } from './format';
export { manuscriptText } from './manuscript';

/** The one library of the page. */
export const library = createLibraryModel({ bridge });

export const {
  libraryStore,
  saveStateStore,
  keptCopyStore,
  linkedWrites,
  readLibrary,
  saveNow,
  getDocument,
  updateDocument,
  createDocument,
  duplicateDocument,
  deleteDocument,
  putDocument,
  linkDocument,
} = library;
