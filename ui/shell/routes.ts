import { lazyComponent, whenIdle } from './lazy';
import { openOverlay } from './overlays';

export const SettingsScreen = lazyComponent(() => import('../screens/settings/settings-screen').then((m) => m.default));
export const AboutScreen = lazyComponent(() => import('./about-screen').then((m) => m.AboutScreen));
export const EditorScreen = lazyComponent(() =>
  import('../writing/editor/editor-screen').then((m) => m.EditorScreen),
);

export const ReportScreen = lazyComponent(() => import('../assessment/report/report-screen').then((m) => m.ReportScreen));
// A dialog that cannot be fetched closes again, so that asking for it a second time tries once more.
export const AssessDialog = lazyComponent(() => import('../assessment/dialog/assess-dialog').then((m) => m.AssessDialog), {
  quiet: true,
  onFail: () => openOverlay({ assess: null }),
});
export const ExportDialog = lazyComponent(() => import('../files/export-dialog').then((m) => m.ExportDialog), {
  quiet: true,
  onFail: () => openOverlay({ exportDoc: null }),
});

/** After the first render: opening a draft or assessing it should not wait for a download. */
export function preloadWhenIdle(): void {
  whenIdle(() => {
    void EditorScreen.preload();
    void AssessDialog.preload();
  });
}
