export { isRunning, phaseLength, remainingMs } from './countdown';
export { focusControl } from './focusControl';
export { formatClock, parseTimerText } from './timerText';
export { timerControl } from './timerControl';
