export { normalize, capitalizeFirst, originalWords } from './normalize';
export { wordsToNumbers } from './numbers';
export { namesAmount, parseDuration, type DurationResult } from './duration';
export { parseWhen, type WhenResult } from './when';
export { durationNumberWords, weekdayWords, monthWords, numberPattern, numberValue } from './words';
export { repeats, unreadDate } from './dates';
