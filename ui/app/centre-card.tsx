import { centreConnection } from '../centre/centre-connection';
import { useStore } from '../store/use-store';
import { AppMark } from '../kit/brand';
import { bootStore } from '../kit/boot-store';
import { navigate } from '../kit/navigation';

/** The centre the student belongs to; shown only when the centre connection is configured. */
export function CentreCard() {
  // The connection comes with the boot information; reading the store re-renders the card when it arrives.
  useStore(bootStore);
  const centre = centreConnection();
  if (!centre) return null;
  const name = centre.centreName || centre.host || centre.address;
  return (
    <button type="button" class="centre-card" onClick={() => navigate({ screen: 'settings' })}>
      <AppMark class="centre-mark" />
      <span class="centre-text">
        <span class="centre-name">{name}</span>
        {centre.studentName && <span class="centre-student">{centre.studentName}</span>}
      </span>
    </button>
  );
}
