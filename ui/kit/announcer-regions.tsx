import { useStore } from '../store/use-store';
import { announcementsStore } from './announcer';

/**
 * The two places announcements are inserted into, off screen and holding nothing else. They stay in place while
 * their page or dialog is shown: a screen reader follows only regions it has met before a message arrives.
 */
export function AnnouncerRegions({ scope = null }: { scope?: object | null }) {
  const list = useStore(announcementsStore).filter((a) => a.scope === scope);
  return (
    <>
      <div class="announcer" role="status" aria-live="polite">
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
