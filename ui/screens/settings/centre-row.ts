import type { CentreConnection } from '../../centre/centre-connection';
import type { Messages } from '../../i18n/messages';

export interface CentreRow {
  /** The address shown in code type: the base address the app calls, or the written one when it cannot be used. */
  address: string;
  /** Why the connection is not used; empty when it is. */
  reason: string;
}

/**
 * What Settings says of the centre connection; null when none is configured. A refusal always says why: the host's
 * own reason (it names the file and what to change), or the address rule that the written address breaks.
 */
export function centreRow(
  connection: CentreConnection | null,
  refused: string | null,
  m: Pick<Messages, 'settings' | 'errors'>,
  fmt: (text: string, values: Record<string, string>) => string,
): CentreRow | null {
  if (refused) return { address: connection?.base ?? connection?.address ?? '', reason: fmt(m.settings.centreRefused, { reason: refused }) };
  if (!connection) return null;
  if (connection.base) return { address: connection.base, reason: '' };
  return { address: connection.address, reason: m.errors[connection.problem ?? 'bad_url'] };
}
