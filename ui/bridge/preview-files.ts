import { downloadName, MEDIA_TYPES } from './download-name';
import type { FileText, SaveKind } from './types';

export function download(kind: SaveKind, name: string, data: BlobPart): string {
  const fileName = downloadName(name, kind);
  const url = URL.createObjectURL(new Blob([data], { type: MEDIA_TYPES[kind] }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // The browser may still be reading the blob right after the click.
  setTimeout(() => URL.revokeObjectURL(url), 4000);
  return fileName;
}

export function pickWriterFile(): Promise<FileText | null> {
  return new Promise((resolve, reject) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.writer,application/json';
    input.addEventListener('change', () => {
      const file = input.files?.[0];
      if (!file) return resolve(null);
      file.text().then((text) => resolve({ path: file.name, text }), () => reject('not_a_manuscript'));
    });
    input.addEventListener('cancel', () => resolve(null));
    input.click();
  });
}
