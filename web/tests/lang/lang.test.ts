import { describe, expect, it } from 'vitest';
import {
  capitalizeFirst,
  normalize,
  originalWords,
  parseDuration,
  parseWhen,
  wordsToNumbers,
} from '../../src/lang';

// Wednesday 11 March 2026, 10:30 local time.
const now = new Date(2026, 2, 11, 10, 30);

describe('normalize', () => {
  it.each([
    ['¿Qué hora es?', 'que hora es'],
    ['Anotá: pan, leche.', 'anota pan leche'],
    ['a las 9.30', 'a las 9.30'],
    ['  Mañana   PINGÜINO  ', 'manana pinguino'],
    ['«hola» ¡ya!', 'hola ya'],
    ['ana@mail.com, 2,5', 'ana@mail.com 2,5'],
  ])('%s', (input, expected) => expect(normalize(input)).toBe(expected));
});

describe('wordsToNumbers', () => {
  it.each([
    ['treinta y un dias', '31 dias'],
    ['una hora', 'una hora'],
    ['un vaso y una nota', 'un vaso y una nota'],
    ['a las ocho y media', 'a las 8:30'],
    ['a las tres menos cuarto', 'a las 2:45'],
    ['las 0 menos cuarto', 'las 23:45'],
    ['a las nueve y cuarto', 'a las 9:15'],
    ['a las 10 y 5', 'a las 10:05'],
    ['a las 10 y 5 minutos', 'a las 10 y 5 minutos'],
    ['a las 10 y 15 minutos', 'a las 10 y 15 minutos'],
    ['a la una', 'a las 1'],
    ['para la una y media', 'para las 1:30'],
    ['veintiuno cien cero diecinueve', '21 100 0 19'],
    ['cuarentena docena', 'cuarentena docena'],
    // A clock phrase needs its "las": after a day the hour and its half stay as they are.
    ['el lunes nueve y media', 'el lunes 9 y media'],
    ['hasta la una', 'hasta la una'],
  ])('%s', (input, expected) => expect(wordsToNumbers(input)).toBe(expected));
});

describe('parseDuration', () => {
  it.each([
    ['una hora y media', 90, ''],
    ['media hora de siesta', 30, 'de siesta'],
    ['un cuarto de hora', 15, ''],
    ['1 hora 30 minutos', 90, ''],
    ['30 segundos', 0.5, ''],
    ['5 s', 0.1, ''],
    ['2,5 horas', 150, ''],
    ['25 min pasta', 25, 'pasta'],
    ['2 horas y media', 150, ''],
    ['1 hora y cuarto', 75, ''],
    ['10 m y 5 s', 10, 'y 5 s'],
    ['1 minuto y medio', 1.5, ''],
    ['0 minutos', 0.1, ''],
  ])('%s', (input, minutes, rest) => {
    const result = parseDuration(input);
    expect(result?.minutes).toBe(minutes);
    expect(result?.rest.trim().replace(/\s+/g, ' ')).toBe(rest);
  });

  it.each(['90', 'algo', '5 semanas', '99999999 horas', 'cumpleanos'])('no duration in %s', (input) =>
    expect(parseDuration(input)).toBeNull(),
  );
});

describe('parseWhen', () => {
  it.each([
    ['manana a las 9 llamar al dentista', '2026-03-12', '09:00', 'llamar al dentista'],
    ['a las 7 sacar la basura', '2026-03-11', '19:00', 'sacar la basura'],
    ['a las 8:30 cenar', '2026-03-12', '08:30', 'cenar'],
    ['hoy a las 10 tomar remedio', '2026-03-11', '10:00', 'tomar remedio'],
    ['a las 12 de la manana', '2026-03-12', '00:00', ''],
    ['manana a la manana correr', '2026-03-12', '09:00', 'correr'],
    ['pasado manana a las 8 pm cena', '2026-03-13', '20:00', 'cena'],
    ['el viernes pagar la luz', '2026-03-13', '', 'pagar la luz'],
    ['el miercoles regar', '2026-03-18', '', 'regar'],
    ['el proximo lunes', '2026-03-16', '', ''],
    ['el 5 de marzo', '2027-03-05', '', ''],
    ['el 5 pagar', '2026-04-05', '', 'pagar'],
    // A day the month lacks runs on into the next month.
    ['el 31 de abril', '2026-05-01', '', ''],
    ['esta manana regar', '2026-03-11', '', 'regar'],
    ['esta tarde llamar a Ana', '2026-03-11', '15:00', 'llamar a Ana'],
    ['esta noche', '2026-03-11', '20:00', ''],
    ['al mediodia comer', '2026-03-11', '12:00', 'comer'],
    ['a la noche leer', '2026-03-11', '20:00', 'leer'],
    ['que a las 10 y 5 minutos', '2026-03-12', '10:00', 'y 5 minutos'],
    ['a las 25 algo', null, '', 'algo'],
    ['tipo 11.15 hs cafe', '2026-03-11', '11:15', 'cafe'],
    ['11 am', '2026-03-11', '11:00', ''],
    ['12 am', '2026-03-12', '00:00', ''],
    ['en una hora y media llamar a Juan', '2026-03-11', '12:00', 'llamar a Juan'],
    ['en 10 minutos a las 5', '2026-03-11', '10:40', 'las 5'],
    ['dentro de 2 horas y media', '2026-03-11', '13:00', ''],
    ['en 14 horas', '2026-03-12', '00:30', ''],
    ['en 99999999 horas', null, '', 'en 99999999 horas'],
    ['en casa', null, '', 'en casa'],
    ['esta noche a las 11', '2026-03-11', '23:00', ''],
    ['a las 12 de la noche', '2026-03-12', '00:00', ''],
    ['a las 9 a la noche cenar', '2026-03-11', '21:00', 'cenar'],
    ['el 30 de febrero', '2027-03-02', '', ''],
    ['el 31 pagar', '2026-03-31', '', 'pagar'],
    ['el martes 24', '2026-03-17', '', '24'],
    ['la reunion de manana', '2026-03-12', '', 'la reunion de'],
    ['en 0 minutos', '2026-03-11', '10:30', ''],
    ['las 6 sacar la basura', null, '', 'las 6 sacar la basura'],
  ])('%s', (input, due, time, rest) => {
    expect(parseWhen(input, now)).toEqual({ due, time, rest });
  });
});

describe('parseWhen on daylight-saving nights', () => {
  it.each([
    [new Date(2026, 2, 28, 23, 30), 'pasado manana a las 9', '2026-03-30', '09:00'],
    [new Date(2026, 2, 29, 0, 30), 'a las 2:30 am', '2026-03-29', '02:30'],
    [new Date(2026, 9, 24, 23, 0), 'el domingo', '2026-10-25', ''],
    [new Date(2026, 9, 25, 1, 0), 'manana', '2026-10-26', ''],
  ])('%s %s', (at, input, due, time) => expect(parseWhen(input, at)).toMatchObject({ due, time }));
});

describe('originalWords', () => {
  it.each([
    ['Oye Brisel, anotá leche', 'leche', 'Leche'],
    ['anotá comprar dos panes', 'comprar 2 panes', 'Comprar 2 panes'],
    ['Recordame llamar a José.', 'llamar a jose', 'Llamar a José'],
    ['¿Anotá «Café» ya!', 'cafe ya', 'Café ya'],
    ['hola', '', ''],
    ['temporizador de 3 minutos para el Té', 'te', 'Té'],
  ])('%s / %s', (typed, span, expected) => expect(originalWords(typed, span)).toBe(expected));

  it('capitalizeFirst', () => {
    expect(capitalizeFirst('')).toBe('');
    expect(capitalizeFirst('árbol')).toBe('Árbol');
  });
});
