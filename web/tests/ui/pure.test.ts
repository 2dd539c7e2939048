import { describe, expect, it } from 'vitest';
import { colorTone } from '../../src/ui/colorTone';
import { fold } from '../../src/ui/fold';
import { htmlToText } from '../../src/ui/htmlToText';
import { noticeLook } from '../../src/ui/noticeIcon';
import { keyCombo, shortcutDisplay } from '../../src/ui/shortcutText';

describe('noticeLook', () => {
  it.each([
    ['No se pudo guardar', '', 'info', 'rojo'],
    ['Recordatorio', 'Llamar al dentista', 'bell', 'ambar'],
    ['Reunion con Ana', '', 'video', 'azul'],
    ['Quedan 5 minutos', '', 'clock', 'cian'],
    ['Listo', 'Temporizador de 8 minutos', 'squareCheck', 'verde'],
    ['Enfoque terminado', '', 'target', 'violeta'],
    ['Racha de 3 días', '', 'repeat', 'verde'],
    ['Hay una versión nueva', '', 'download', 'indigo'],
    ['Sincronización en pausa', '', 'cloud', 'azul'],
    ['Ordené tu escritorio', '', 'folder', 'naranja'],
    ['Borrador listo', '', 'inbox', 'azul'],
    ['Nota guardada', '', 'fileText', 'ambar'],
    ['Guardado en Casa', 'Pan', 'squareCheck', 'verde'],
    ['Hola', 'qué tal', 'sparkles', 'violeta'],
    ['Hola', 'hay un error', 'info', 'rojo'],
    ['Avisar', '', 'sparkles', 'violeta'],
    ['Avisame', '', 'bell', 'ambar'],
  ])('%s / %s → %s %s', (title, body, icon, color) => {
    expect(noticeLook(title, body)).toEqual({ icon, color });
  });
});

describe('colorTone', () => {
  it.each([
    [true, 0, '6, 4, 14'],
    [true, 50, '20, 18, 28'],
    [true, 100, '62, 56, 80'],
    [true, 25, '13, 11, 21'],
    [true, 150, '62, 56, 80'],
    [false, -5, '206, 202, 222'],
    [false, 50, '250, 249, 253'],
    [false, 75, '253, 252, 254'],
  ])('dark %s tone %s → %s', (dark, tone, out) => {
    expect(colorTone(dark, tone)).toBe(out);
  });
});

describe('shortcut texts', () => {
  it.each([
    ['Ctrl+Alt+N', false, 'Ctrl + Alt + N'],
    ['Ctrl+Alt+N', true, '⌘⌥N'],
    ['Ctrl+Shift+\\', true, '⌘⇧\\'],
    ['', false, ''],
  ])('%s mac %s → %s', (text, mac, out) => expect(shortcutDisplay(text, mac)).toBe(out));

  const press = (key: string, code: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = {}) =>
    keyCombo({ key, code, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods });

  it.each([
    [press('n', 'KeyN', { ctrlKey: true, altKey: true }), 'Ctrl+Alt+N'],
    [press('!', 'Digit1', { shiftKey: true, metaKey: true }), 'Ctrl+Shift+1'],
    [press('\\', 'Backslash', { ctrlKey: true }), 'Ctrl+\\'],
    [press('ñ', 'Semicolon', { altKey: true }), 'Alt+Ñ'],
    [press('F5', 'F5'), 'F5'],
    [press('Control', 'ControlLeft', { ctrlKey: true }), null],
  ])('%s', (got, want) => expect(got).toBe(want));
});

describe('fold and htmlToText', () => {
  it('folds case and accents', () => expect(fold('Canción ÑANDÚ')).toBe('cancion nandu'));
  it('reads text out of HTML without running it', () => {
    expect(htmlToText('<p>Hola <b>mundo</b></p><script>window.x=1</script>')).toBe('Hola mundowindow.x=1');
    expect((window as unknown as { x?: number }).x).toBeUndefined();
    expect(htmlToText('')).toBe('');
    expect(htmlToText('<img src=x onerror="window.y=1">')).toBe('');
  });
});
