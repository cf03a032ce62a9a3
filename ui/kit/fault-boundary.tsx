import { Component, type ComponentChildren } from 'preact';
import { useTexts } from '../i18n/use-texts';
import { Icon } from './icon';
import { Modal } from './modal';

export interface FaultBoundaryProps {
  /** Names the part in the log. */
  part: string;
  /** A way out of the broken part besides trying again: its label and what it does. */
  back?: { label: string; run: () => void };
  /** A dialog's message stands in a dialog of its own, closed by the way back. */
  dialog?: boolean;
  children: ComponentChildren;
}

interface FaultState {
  fault: unknown;
}

function FaultMessage({ back, dialog, onRetry }: { back?: FaultBoundaryProps['back']; dialog?: boolean; onRetry: () => void }) {
  const { m } = useTexts();
  if (dialog && back) {
    return (
      <Modal label={m.common.faultTitle} width={480} onClose={back.run}>
        <FaultMessage back={back} onRetry={onRetry} />
      </Modal>
    );
  }
  return (
    <div class="fault" role="alert">
      <Icon name="alert" size={20} />
      <div class="fault-text">
        <strong>{m.common.faultTitle}</strong>
        <p>{m.common.faultBody}</p>
      </div>
      <div class="fault-actions">
        <button type="button" class="button" onClick={onRetry}>
          {m.common.faultRetry}
        </button>
        {back && (
          <button type="button" class="button button-primary" onClick={back.run}>
            {back.label}
          </button>
        )}
      </div>
    </div>
  );
}

/**
 * Keeps a fault in one screen, dialog or panel to that part: it shows a short message with a way back in its
 * place, and everything around it, the draft included, goes on working.
 */
export class FaultBoundary extends Component<FaultBoundaryProps, FaultState> {
  override state: FaultState = { fault: null };

  static override getDerivedStateFromError(fault: unknown): FaultState {
    return { fault: fault ?? new Error('fault') };
  }

  override componentDidCatch(fault: unknown): void {
    console.error(`The ${this.props.part} stopped working`, fault);
  }

  override render() {
    if (this.state.fault === null) return this.props.children;
    return <FaultMessage back={this.props.back} dialog={this.props.dialog} onRetry={() => this.setState({ fault: null })} />;
  }
}
