// The morning notices' texts, as the assistant answers them from the user's data.
import type { SummaryTexts } from '../notify/summaries';
import { localAnswer, sharedNewsLine, weekSummary } from './answers';

export const localSummaryTexts: SummaryTexts = {
  day: () => localAnswer('que tengo hoy') ?? '',
  week: weekSummary,
  news: sharedNewsLine,
};
