import { localeStore } from '../../i18n/locale';
import { textsFor } from '../../i18n/text';
import { centreConnection } from '../../centre/centre-connection';
import type { PdfContext } from './context';

/** The context of a PDF made now: the current catalogue and the names the centre connection gives. */
export function currentPdfContext(): PdfContext {
  const locale = localeStore.get();
  if (!locale) throw new Error('No catalogue is loaded');
  const connection = centreConnection();
  return {
    t: textsFor(locale),
    student: connection?.studentName ?? '',
    centre: connection?.centreName ?? '',
    now: new Date(),
  };
}
