import type { ComponentType } from 'preact';
import { lazyComponent, whenIdle, type LazyComponent } from './lazy';

export const SettingsScreen = lazyComponent(() => import('../screens/settings/settings-screen').then((m) => m.default));
export const AboutScreen = lazyComponent(() => import('./about-screen').then((m) => m.AboutScreen));
export const EditorScreen = lazyComponent(() =>
  import('../writing/editor/editor-screen').then((m) => m.EditorScreen),
);

type Loader<T> = () => Promise<T>;

// The assessment dialog, the report screen and the export dialog come with later work. They are found by file
// name, so the shell needs no change when they arrive; until then nothing is drawn in their place.
const assessModules = import.meta.glob<{ AssessDialog: ComponentType<{ docId: string }> }>('../**/assess-dialog.tsx');
const reportModules = import.meta.glob<{ ReportScreen: ComponentType<{ docId: string; assessmentId: string }> }>(
  '../**/report-screen.tsx',
);
const exportModules = import.meta.glob<{ ExportDialog: ComponentType<{ docId: string }> }>('../**/export-dialog.tsx');

function optional<M, P extends object>(
  modules: Record<string, Loader<M>>,
  pick: (module: M) => ComponentType<P>,
  quiet: boolean,
): LazyComponent<P> | null {
  const load = Object.values(modules)[0];
  return load ? lazyComponent(() => load().then(pick), { quiet }) : null;
}

export const AssessDialog = optional(assessModules, (m) => m.AssessDialog, true);
export const ReportScreen = optional(reportModules, (m) => m.ReportScreen, false);
export const ExportDialog = optional(exportModules, (m) => m.ExportDialog, true);

/** After the first render: opening a draft or assessing it should not wait for a download. */
export function preloadWhenIdle(): void {
  whenIdle(() => {
    void EditorScreen.preload();
    void AssessDialog?.preload();
  });
}
