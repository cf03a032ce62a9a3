import { useStore } from '../store/use-store';
import { announcementsStore } from './announcer';

/** The two places announcements are inserted into; both are off screen and hold nothing else. */
export function AnnouncerRegions() {
  const list = useStore(announcementsStore);
  return (
    <>
      <div class="announcer" aria-live="polite">
        {list.filter((a) => !a.urgent).map((a) => (
          <p key={a.id}>{a.text}</p>
        ))}
      </div>
      <div class="announcer">
        {list.filter((a) => a.urgent).map((a) => (
          <div key={a.id} role="alert">
            {a.text}
          </div>
        ))}
      </div>
    </>
  );
}
