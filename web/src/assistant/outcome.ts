// What an order came to: a short headline and a sentence, shown in the bubble.

export interface CommandOutcome {
  ok: boolean;
  /** A short headline: "Anotado", "No entendí". */
  word: string;
  detail: string;
}

export function done(word: string, detail: string): CommandOutcome {
  return { ok: true, word, detail };
}

export function failed(word: string, detail: string): CommandOutcome {
  return { ok: false, word, detail };
}
