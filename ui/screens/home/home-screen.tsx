import { centreConnection } from '../../centre/centre-connection';
import { useTexts } from '../../i18n/use-texts';
import { library as pageLibrary } from '../../library/library';
import { bootStore } from '../../kit/boot-store';
import { Icon } from '../../kit/icon';
import { useStore } from '../../store/use-store';
import { streakDays, wordsToday } from '../../model/daily-words';
import { LibrarySizeNote } from '../library-size-note';
import { recentOrder } from '../results';
import { ContinueCard } from './continue-card';
import { firstName, greetingFor } from './greeting';
import { PracticePaths } from './practice-paths';
import { ProgressCard } from './progress-card';
import { ReadyStructures } from './ready-structures';
import { RecentDrafts } from './recent-drafts';
import { Welcome } from './welcome';
import './home.css';

export function HomeScreen() {
  const t = useTexts();
  const { m } = t;
  const library = useStore(pageLibrary.libraryStore);
  useStore(bootStore);
  const now = new Date();
  const greeting = m.home[greetingFor(now.getHours())];
  const name = firstName(centreConnection()?.studentName);
  const today = wordsToday(library.activity, now);
  const streak = streakDays(library.activity, now);
  const recent = recentOrder(library.documents);
  const first = recent[0];

  return (
    <div class="page home-page">
      <header class="home-head">
        <div class="page-eyebrow">{t.date(now)}</div>
        <h1 class="page-title home-title">
          {name ? (
            <>
              {greeting}, <em>{name}</em>.
            </>
          ) : (
            t.fmt(m.home.greeting, { greeting })
          )}
        </h1>
        <p class="home-today">
          <span class="home-today-item">
            <Icon name="feather" size={16} />
            {today > 0 ? t.plural(m.home.todayWords, today) : m.home.noWordsToday}
          </span>
          {streak > 0 && (
            <span class="home-today-item home-streak">
              <Icon name="flame" size={16} />
              {t.plural(m.home.streak, streak)}
            </span>
          )}
        </p>
        <LibrarySizeNote />
      </header>
      {first ? (
        <div class="home-row home-row-top">
          <ContinueCard doc={first} />
          <ProgressCard library={library} streak={streak} now={now} />
        </div>
      ) : (
        <Welcome />
      )}
      <PracticePaths />
      <div class={first ? 'home-row home-row-bottom' : 'home-row home-row-single'}>
        <ReadyStructures />
        {first && <RecentDrafts documents={recent.slice(0, 5)} />}
      </div>
    </div>
  );
}
