import { createStore } from '../../store/store';
import { EMPTY_STATS, type EditorStats } from './measure';

/** The open editor's measure; written by the editor at most once a frame, read by the counts around it. */
export const editorStats = createStore<EditorStats>(EMPTY_STATS);
