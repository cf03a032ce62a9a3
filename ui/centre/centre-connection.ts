import { isDesktop } from '../bridge/host';
import { bootStore } from '../kit/boot-store';
import { readCentreAddress, type AddressProblem } from './base-address';
import { isRecord } from '../store/lenient';


/** Browser preview only: a centre connection put into storage by hand (the app never writes it). */
export const PREVIEW_CENTRE_KEY = 'writer.centre';

/** What the interface knows of the student's centre. The token is sent with requests and never shown. */
export interface CentreConnection {
  /** The address as configured. */
  address: string;
  /** The base address every endpoint hangs from, ending in /api/v1/; null when the address cannot be used. */
  base: string | null;
  /** Why the address cannot be used, when it cannot. */
  problem: AddressProblem | null;
  token: string;
  centreName: string;
  studentName: string;
  /** The host of the base address (shown when the centre has no name); empty without a base. */
  host: string;
}

interface Supplied {
  url?: unknown;
  token?: unknown;
  centre_name?: unknown;
  student_name?: unknown;
}

function previewSupplied(): Supplied | null {
  try {
    const value: unknown = JSON.parse(window.localStorage.getItem(PREVIEW_CENTRE_KEY) ?? 'null');
    return isRecord(value) ? value : null;
  } catch {
    return null;
  }
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** Reads the connection afresh each time (cheap, never waits); null when none is configured. */
export function centreConnection(): CentreConnection | null {
  const boot: unknown = bootStore.get();
  let supplied: Supplied | null = isRecord(boot) && isRecord(boot.centre) ? boot.centre : null;
  if (!supplied && !isDesktop) supplied = previewSupplied();
  if (!supplied) return null;
  const address = text(supplied.url).trim();
  const read = readCentreAddress(address);
  if (!read) return null;
  const base = 'base' in read ? read.base : null;
  return {
    address,
    base,
    problem: 'problem' in read ? read.problem : null,
    token: text(supplied.token),
    centreName: text(supplied.centre_name).trim(),
    studentName: text(supplied.student_name).trim(),
    host: base ? new URL(base).host : '',
  };
}

/** Why the configured connection was refused at start-up (for instance a centre.json others may read); null when nothing was. */
export function centreConnectionError(): string | null {
  const boot: unknown = bootStore.get();
  return isRecord(boot) && typeof boot.centre_error === 'string' && boot.centre_error ? boot.centre_error : null;
}
