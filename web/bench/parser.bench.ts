// Parser throughput over a few hundred varied sentences, and one long paste.
import { bench, describe } from 'vitest';
import { parseCommand } from '../src/assistant/parser';

const now = new Date(2026, 2, 10, 9, 30);
const lists = [
  { id: 'l1', name: 'Compras' },
  { id: 'l2', name: 'Trabajo' },
];
const starts = ['', 'Brisel, ', 'oye brisel ', 'che brisel '];
const orders = [
  'recordame {when} llamar al dentista',
  'temporizador de {dur}',
  'anotá comprar {n} panes',
  'agregá leche a compras',
  'no molestar {until}',
  'enfocarme {dur}',
  'abrí el calendario',
  'buscá la nota del viaje',
  'cuánto es el 15% de 3200',
  'mandale un mail a Ana diciendo que llego tarde',
];
const whens = ['mañana a las 9', 'el viernes a la tarde', 'en dos horas', 'el 3 de abril a las 18:30', 'hoy a la noche'];
const durs = ['5 min', 'cuarenta y cinco minutos', '2 horas y media', 'una hora', '90 segundos'];
const untils = ['hasta las 22 hs', 'por una hora', 'hasta mañana', 'hasta la noche'];
const corpus: string[] = [];
for (const start of starts)
  for (const [i, order] of orders.entries())
    for (let k = 0; k < 10; k++)
      corpus.push(
        start +
          order
            .replace('{when}', whens[(i + k) % whens.length])
            .replace('{dur}', durs[(i + k) % durs.length])
            .replace('{until}', untils[(i + k) % untils.length])
            .replace('{n}', String(k + 2)),
      );
const longPaste = 'recordame que '.repeat(1500).slice(0, 20_000);

describe(`parser (${corpus.length} sentences)`, () => {
  bench('parseCommand over the corpus', () => {
    for (const text of corpus) parseCommand(text, { lists, now });
  });
  bench('parseCommand of a 20,000-character paste', () => {
    parseCommand(longPaste, { lists, now });
  });
});
