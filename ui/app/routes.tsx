import type { ComponentType } from 'preact';
import { DraftsScreen } from '../screens/drafts/drafts-screen';
import { HomeScreen } from '../screens/home/home-screen';
import { StructuresScreen } from '../screens/structures/structures-screen';
import { lazyComponent } from '../kit/lazy';
import { whenIdle } from '../kit/schedule';
import type { NavState, Screen } from '../kit/navigation';
import { openOverlay } from '../kit/overlays';

export interface Route {
  /** Drawn inside the frame (sidebar and title bar); otherwise the screen fills the window. */
  framed: boolean;
  view: ComponentType<NavState>;
}

// The screens in the first download are the ones a start can show without waiting; the others are fetched on arrival.
const SettingsScreen = lazyComponent<NavState>(() => import('../screens/settings/settings-screen').then((m) => m.default));
const AboutScreen = lazyComponent<NavState>(() => import('./about-screen').then((m) => m.AboutScreen));
const EditorScreen = lazyComponent(() => import('../writing/editor/editor-screen').then((m) => m.EditorScreen));
const ReportScreen = lazyComponent(() => import('../assessment/report/report-screen').then((m) => m.ReportScreen));

/** Every screen of the app, by the name the navigation store holds. */
export const ROUTES: Record<Screen, Route> = {
  home: { framed: true, view: HomeScreen },
  drafts: { framed: true, view: DraftsScreen },
  templates: { framed: true, view: StructuresScreen },
  settings: { framed: true, view: SettingsScreen },
  about: { framed: true, view: AboutScreen },
  editor: { framed: false, view: ({ docId }) => <EditorScreen documentId={docId ?? ''} /> },
  report: { framed: false, view: ({ docId, assessmentId }) => <ReportScreen docId={docId ?? ''} assessmentId={assessmentId ?? ''} /> },
};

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
