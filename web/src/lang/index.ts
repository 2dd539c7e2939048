export { normalize, capitalizeFirst, originalWords } from './normalize';
export { wordsToNumbers } from './numbers';
export { parseDuration } from './duration';
export { parseWhen } from './when';
export { numberPattern, numberValue } from './words';
