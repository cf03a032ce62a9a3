import { Icon } from '../kit/icon';
import { examIcon } from '../model/tasks';

/** The exam's icon on its own colour. */
export function ExamTile({ exam, size = 18 }: { exam: string; size?: number }) {
  return (
    <span class={`exam-tile exam-${exam}`} aria-hidden="true">
      <Icon name={examIcon(exam)} size={size} />
    </span>
  );
}
