// Where a job stands at a given moment. A job enters the queue at some place, moves up one place
// every step, then runs for a while; nothing needs a timer, the state follows from the clock.

export function jobState(job, now) {
  const elapsed = Math.max(0, now - job.createdAt);
  const queuedFor = job.position * job.stepMs;
  if (elapsed < queuedFor) {
    return { status: 'queued', position: job.position - Math.floor(elapsed / job.stepMs) };
  }
  if (elapsed < queuedFor + job.runMs) return { status: 'running', position: null };
  return {
    status: job.failure ? 'failed' : 'done',
    position: null,
    finishedAt: job.createdAt + queuedFor + job.runMs,
  };
}

/** The timing a new job gets from the current settings; a quick check runs in half the time. */
export function jobTiming(settings, mode) {
  return {
    position: settings.queueAhead,
    stepMs: settings.queueStepMs,
    runMs: mode === 'quick' ? Math.round(settings.runMs / 2) : settings.runMs,
  };
}
