import { useEffect, useRef, useState } from 'preact/hooks';
import { useTexts } from '../../i18n/use-texts';
import { library } from '../../library/library';
import { Icon } from '../../kit/icon';
import { navigate } from '../../kit/navigation';
import { useStore } from '../../store/use-store';
import { Turn, Turns } from '../../kit/turns';
import { WindowButtons } from '../../kit/window-buttons';
import { ExtraIcon } from '../icons';
import { preparePdf } from '../../files/pdf/prepare-pdf';
import { CriteriaSection } from './criteria-section';
import { EssaySection } from './essay-section';
import { HistorySection } from './history-section';
import { ReportHero } from './hero';
import { useSettling } from './motion';
import { NextSteps } from './next-steps';
import { assessAgain, ReportBar } from './report-bar';
import { RewritesSection } from './rewrites-section';
import { SectionNav } from './section-nav';
import '../issue-colours.css';
import './report.css';

function NotFound() {
  const { m } = useTexts();
  return (
    <div class="report report-missing-state">
      <header class="report-bar" data-drag-region>
        <span />
        <WindowButtons />
      </header>
      <div class="report-not-found">
        <p>{m.report.notFound}</p>
        <button type="button" class="button" onClick={() => navigate({ screen: 'home' })}>
          <Icon name="arrow-left" size={16} />
          {m.common.back}
        </button>
      </div>
    </div>
  );
}

// What lies below the first screen comes a turn a frame: the other criteria cards, the essay, then the rest. What
// waits lies below the first screen or is still hidden by its delayed rise then, so drawing it a frame or two later
// shows no difference.
const LAST_TURN = 3;

/** One stored assessment of one draft in full, filling the window like the editor. */
export function ReportScreen({ docId, assessmentId }: { docId: string; assessmentId: string }) {
  const { m } = useTexts();
  const doc = useStore(library.libraryStore).documents.find((d) => d.id === docId);
  const assessment = doc?.assessments.find((a) => a.id === assessmentId);
  const [selected, setSelected] = useState<number | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const screen = useRef<HTMLDivElement>(null);
  // Marked on the report once every part is drawn, and counted as an entrance until then.
  const [drawn, setDrawn] = useState(false);
  useSettling(!drawn && doc !== undefined && assessment !== undefined);

  // The report's PDF is one press away: while the report stays open, its builder loads once the dial has filled
  // (1.3 s), and builds this report once unseen.
  const rehearsal = useRef(doc && assessment ? { doc, assessmentId: assessment.id } : undefined);
  useEffect(() => {
    const open = new AbortController();
    void preparePdf(1500, rehearsal.current, open.signal);
    return () => open.abort();
  }, []);

  useEffect(() => {
    setSelected(null);
    scroller.current?.scrollTo({ top: 0 });
    // Arriving from a dialog or the editor, the control that had the focus is gone: start the keyboard here.
    const active = document.activeElement;
    // The main heading is what a screen reader reads first: the result in one line.
    if (!active || active === document.body) {
      (screen.current?.querySelector<HTMLElement>('h1') ?? screen.current)?.focus({ preventScroll: true });
    }
  }, [assessmentId]);

  if (!doc || !assessment) return <NotFound />;
  const { result } = assessment;

  return (
    <div class="report" ref={screen} tabIndex={-1} data-drawn={drawn ? '' : undefined}>
      <ReportBar doc={doc} assessment={assessment} />
      <div class="report-scroll" ref={scroller}>
        <Turns last={LAST_TURN} onDrawn={setDrawn}>
          <div class="report-column">
            {result.shortened && (
              <p class="report-shortened" role="note">
                <Icon name="alert" size={15} />
                {m.report.shortened}
              </p>
            )}
            <ReportHero doc={doc} assessment={assessment} />
            <SectionNav result={result} />
            {result.mode === 'quick' && (
              <div class="quick-note">
                <ExtraIcon name="wand" size={18} />
                <p>{m.report.quickNote}</p>
                <button type="button" class="button" onClick={() => assessAgain(doc.id)}>
                  {m.report.runFull}
                </button>
              </div>
            )}
            {result.criteria.length > 0 && <CriteriaSection criteria={result.criteria} />}
            <Turn at={2}>
              <EssaySection doc={doc} assessment={assessment} selected={selected} onSelect={setSelected} />
            </Turn>
            <Turn at={3}>
              {result.rewrites.length > 0 && <RewritesSection rewrites={result.rewrites} />}
              {result.next_steps.length > 0 && <NextSteps steps={result.next_steps} bandUp={result.band_up} />}
              <HistorySection doc={doc} shownId={assessment.id} />
            </Turn>
          </div>
        </Turns>
      </div>
    </div>
  );
}

export default ReportScreen;
