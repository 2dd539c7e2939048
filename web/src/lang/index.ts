export { normalize, capitalizeFirst, originalWords } from './normalize';
export { wordsToNumbers } from './numbers';
export { minutesAfterEn, namesAmount, parseDuration } from './duration';
export { parseWhen, unreadTime } from './when';
export { numberPattern, numberValue } from './words';
export { repeats, unreadDate } from './dates';
