export { MINUTE, isRunning, phaseLength, remainingMs } from './countdown';
export { focusControl } from './focusControl';
export { startTicker, tick } from './ticker';
export { formatClock, parseTimerText } from './timerText';
export { timerControl } from './timerControl';
export { playTone } from './tone';
