// Wired by the files work: the file actions live with the manuscripts in ui/library/file-actions.ts.
export { baseName, openManuscript, saveAsManuscript } from '../library/file-actions';
