import { createStore } from '../../store/store';

/** Set by whoever sends the student to Recently deleted (the palette); the drafts screen opens it and takes it back. */
export const recentlyDeletedRequest = createStore(false);

export function requestRecentlyDeleted(): void {
  recentlyDeletedRequest.set(true);
}
