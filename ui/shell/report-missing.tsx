import { useTexts } from '../i18n/use-texts';
import { Icon } from './icon';
import { navigate } from './navigation';

/** The report screen's not-found state, shown while no report screen is built in. */
export function ReportMissing({ docId }: { docId: string; assessmentId: string }) {
  const { m } = useTexts();
  return (
    <div class="report-missing">
      <p>{m.report.notFound}</p>
      <button type="button" class="button" onClick={() => navigate(docId ? { screen: 'editor', docId } : { screen: 'drafts' })}>
        <Icon name="arrow-left" size={16} />
        {m.report.back}
      </button>
    </div>
  );
}
