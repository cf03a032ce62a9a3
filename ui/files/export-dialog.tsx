import { LucideCode, LucideFile, LucideFileText } from 'lucide-preact';
import { flushEditor } from '../kit/editor-flush';
import { useState } from 'preact/hooks';
import { useTexts } from '../i18n/use-texts';
import { exportDocument } from './export-document';
import { exportRows, type ExportFormat, type ExportIcon } from './export-formats';
import { library } from '../library/library';
import { Icon } from '../kit/icon';
import { Modal, ModalHeader } from '../kit/modal';
import { openOverlay } from '../kit/overlays';
import { useStore } from '../store/use-store';
import './export-dialog.css';

function RowIcon({ icon }: { icon: ExportIcon }) {
  if (icon === 'pdf') return <LucideFileText size={20} aria-hidden="true" />;
  if (icon === 'code') return <LucideCode size={20} aria-hidden="true" />;
  if (icon === 'file') return <LucideFile size={20} aria-hidden="true" />;
  return <Icon name={icon} size={20} />;
}

export function ExportDialog({ docId }: { docId: string }) {
  const { m } = useTexts();
  const doc = useStore(library.libraryStore).documents.find((d) => d.id === docId);
  const [busy, setBusy] = useState<ExportFormat | null>(null);
  const close = () => {
    if (busy === null) openOverlay({ exportDoc: null });
  };

  async function choose(format: ExportFormat) {
    if (busy !== null) return;
    // The open editor writes what it still holds, so the copy has the latest words.
    flushEditor();
    setBusy(format);
    const written = await exportDocument(docId, format);
    setBusy(null);
    if (written) openOverlay({ exportDoc: null });
  }

  return (
    <Modal label={m.exportDialog.title} width={560} class="export-dialog" onClose={close} dismissable={busy === null}>
      <ModalHeader
        title={m.exportDialog.title}
        subtitle={m.exportDialog.subtitle}
        onClose={close}
        closeLabel={m.common.close}
        closeDisabled={busy !== null}
      />
      <ul class="export-rows">
        {doc &&
          exportRows(doc, m).map((row) => (
            <li key={row.format}>
              <button
                type="button"
                class="export-row"
                data-format={row.format}
                disabled={busy !== null}
                aria-busy={busy === row.format}
                onClick={() => void choose(row.format)}
              >
                <span class="export-row-icon">
                  <RowIcon icon={row.icon} />
                </span>
                <span class="export-row-text">
                  <span class="export-row-name">{row.name}</span>
                  <span class="export-row-detail">{row.detail}</span>
                </span>
                <span class="export-row-end">
                  {busy === row.format ? <span class="spinner" role="progressbar" aria-busy="true" /> : <Icon name="arrow" />}
                </span>
              </button>
            </li>
          ))}
      </ul>
    </Modal>
  );
}
