import type { ComponentType } from 'preact';
import { lazyComponent, whenIdle, type LazyComponent } from './lazy';

export const SettingsScreen = lazyComponent(() => import('../screens/settings/settings-screen').then((m) => m.default));
export const AboutScreen = lazyComponent(() => import('./about-screen').then((m) => m.AboutScreen));
export const EditorScreen = lazyComponent(() =>
  import('../writing/editor/editor-screen').then((m) => m.EditorScreen),
);

export const ReportScreen = lazyComponent(() => import('../assessment/report/report-screen').then((m) => m.ReportScreen));
export const AssessDialog = lazyComponent(() => import('../assessment/dialog/assess-dialog').then((m) => m.AssessDialog), {
  quiet: true,
});

// The export dialog comes with the files work. It is found by its file name, so the shell needs no change when it
// arrives; until then nothing is drawn in its place.
const exportModules = import.meta.glob<{ ExportDialog: ComponentType<{ docId: string }> }>('../**/export-dialog.tsx');
const loadExport = Object.values(exportModules)[0];
export const ExportDialog: LazyComponent<{ docId: string }> | null = loadExport
  ? lazyComponent(() => loadExport().then((m) => m.ExportDialog), { quiet: true })
  : null;

/** After the first render: opening a draft or assessing it should not wait for a download. */
export function preloadWhenIdle(): void {
  whenIdle(() => {
    void EditorScreen.preload();
    void AssessDialog.preload();
  });
}
