// The AI and voice page: provider cards (the typed key goes to the native
// key store and nowhere else), model choices and the voice texts.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it, vi } from 'vitest';
import { pickModels } from '../../src/ai/models';
import { appStore } from '../../src/store/appStore';
import { ProviderCard } from '../../src/views/settings/ai-voice/ProviderCard';
import { canSave, connectedLine, modelOptions, withModel } from '../../src/views/settings/ai-voice/providerModels';
import { downloadError, micErrorText, speedLabel, speedValue } from '../../src/views/settings/ai-voice/voiceTexts';
import { answerWith, calls } from '../ai/fakeBridge';
import { withMountPoint } from '../mountPoint';

vi.mock('../../src/bridge/host', async (importOriginal) => ({ ...(await importOriginal<object>()), ...(await import('../ai/fakeBridge')) }));

let host: HTMLElement;
withMountPoint((el) => (host = el));

const KEY = 'sk-prueba-0123456789abcdef';
const flush = () => act(() => new Promise((r) => setTimeout(r, 0)));

function type(el: HTMLInputElement, value: string): void {
  el.value = value;
  el.dispatchEvent(new Event('input', { bubbles: true }));
}
const button = (label: string) => [...host.querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent === label)!;

describe('provider card', () => {
  it('sends the typed key only to ai_connect, then empties it; it reaches no setting, storage, toast or log', async () => {
    const logged = vi.spyOn(console, 'log');
    const errors = vi.spyOn(console, 'error');
    answerWith(() => ['gpt-4o-mini', 'gpt-4o']);
    act(() => render(<ProviderCard provider="openai" />, host));
    act(() => button('Conectar').click());
    const field = host.querySelector<HTMLInputElement>('input[type=password]')!;
    expect(field.getAttribute('autocomplete')).toBe('off');
    expect(host.querySelector('form')!.getAttribute('autocomplete')).toBe('off');
    expect(field.placeholder).toBe('Clave (sk-…)');
    expect(button('Guardar').disabled).toBe(true);
    act(() => type(field, KEY));
    act(() => button('Guardar').click());
    await flush();
    expect(calls).toEqual([{ command: 'ai_connect', args: { provider: 'openai', key: KEY, baseUrl: null } }]);
    const state = appStore.getState();
    expect(state.toasts.at(-1)).toMatchObject({ title: 'ChatGPT conectada', body: 'Brisel ya la puede usar para entender pedidos, responder y redactar.' });
    expect(JSON.stringify({ settings: state.settings, toasts: state.toasts, data: state.data })).not.toContain(KEY);
    expect(JSON.stringify({ ...localStorage })).not.toContain(KEY);
    expect([...logged.mock.calls, ...errors.mock.calls].flat().join(' ')).not.toContain(KEY);
    expect(host.innerHTML).not.toContain(KEY);
    expect(host.querySelector('input[type=password]')).toBeNull();
    expect(host.textContent).toContain('Conectada · 0 pedidos hoy');
    expect([...host.querySelectorAll('select')].map((s) => s.getAttribute('aria-label'))).toEqual(['Para pensar y redactar', 'Para entender órdenes y la voz']);
  });

  it('shows a refused key in Spanish, without the key, and keeps the form', async () => {
    answerWith(() => Promise.reject(`BAD_KEY: invalid key ${KEY}`));
    act(() => render(<ProviderCard provider="anthropic" />, host));
    act(() => button('Conectar').click());
    act(() => type(host.querySelector<HTMLInputElement>('input[type=password]')!, KEY));
    act(() => button('Guardar').click());
    await flush();
    const alert = host.querySelector('[role=alert]')!.textContent!;
    expect(alert).toMatch(/^La clave no es válida o no tiene permisos\./);
    expect(alert).not.toContain(KEY);
    expect(appStore.getState().settings.ai.conns).toEqual({});
  });

  it('"custom" can be saved without a key once an address is typed, under the typed name', async () => {
    answerWith(() => ['modelo-local']);
    act(() => render(<ProviderCard provider="custom" />, host));
    act(() => button('Conectar').click());
    expect(button('Guardar').disabled).toBe(true);
    act(() => type(host.querySelector<HTMLInputElement>('input[aria-label="Nombre"]')!, 'Ollama'));
    act(() => type(host.querySelector<HTMLInputElement>('input[aria-label="Dirección del servicio"]')!, 'http://127.0.0.1:11434/v1'));
    expect(button('Guardar').disabled).toBe(false);
    act(() => button('Guardar').click());
    await flush();
    expect(calls[0]!.args).toEqual({ provider: 'custom', key: '', baseUrl: 'http://127.0.0.1:11434/v1' });
    expect(appStore.getState().settings.ai.conns.custom).toMatchObject({ label: 'Ollama', baseUrl: 'http://127.0.0.1:11434/v1' });
    expect(appStore.getState().toasts.at(-1)?.title).toBe('Ollama conectada');
    expect(host.querySelector('.provider-head strong')!.textContent).toBe('Ollama');
  });
});

describe('provider card parts', () => {
  it.each([
    ['openai', '', '', false],
    ['openai', ' k ', '', true],
    ['custom', '', ' ', false],
    ['custom', '', 'http://127.0.0.1/v1', true],
  ])('%s with key %j and address %j can save: %s', (provider, key, address, ok) => expect(canSave(provider, key, address, false)).toBe(ok));

  it('lists the current model first and the others without repeats', () => {
    expect(modelOptions('b', ['a', 'b', 'c', 'a'])).toEqual(['b', 'a', 'c']);
  });

  it('choosing a Gemini model with no offer sets the offer pickModels would choose, and clears the error', () => {
    const models = ['gemini-2.5-pro', 'gemini-2.5-flash', 'gemini-2.0-flash-lite'];
    const next = withModel('gemini', { quality: 'gemini-2.5-flash', fast: 'gemini-2.5-flash', models, error: 'Falló' }, 'quality', 'gemini-2.5-pro');
    expect(next).toEqual({ quality: 'gemini-2.5-pro', fast: 'gemini-2.5-flash', models, offered: pickModels('gemini', models).fast });
    expect(withModel('openai', { quality: 'a', fast: 'a', models: ['a', 'b'], offered: 'a' }, 'fast', 'b')).toEqual({ quality: 'a', fast: 'b', models: ['a', 'b'], offered: 'a' });
  });

  it('reads the day\'s count, one request in the singular, or the error instead', () => {
    expect(connectedLine({ quality: '', fast: '', models: [] }, 1).text).toBe('Conectada · 1 pedido hoy');
    expect(connectedLine({ quality: '', fast: '', models: [], error: 'Sin crédito' }, 3)).toEqual({ text: 'Sin crédito', error: true });
  });
});

describe('voice texts', () => {
  it.each([
    [0.8, 'Más lenta'],
    [0.9, 'Más lenta'],
    [0.95, 'Normal'],
    [1, 'Normal'],
    [1.05, 'Normal'],
    [1.1, 'Más rápida'],
  ])('speed %s reads %s', (speed, label) => expect(speedLabel(speed)).toBe(label));

  it('keeps the speed in steps of 0.05 between 0.8 and 1.3', () => {
    expect([speedValue('1.07'), speedValue('0.5'), speedValue('2'), speedValue('x')]).toEqual([1.05, 0.8, 1.3, 1]);
  });

  it('tells an offline download apart from other failures, and an empty recognition from others', () => {
    expect(downloadError('Error: OFFLINE: no route')).toBe('No se pudo descargar: revisá la conexión y probá de nuevo.');
    expect(downloadError(new Error('La descarga no coincide'))).toBe('La descarga no coincide');
    expect(micErrorText('EMPTY: 0x80045509')).toMatch(/^Windows no reconoció nada \(código 0x80045509\)\./);
    expect(micErrorText('MIC: denied')).toBe('No se pudo escuchar. Revisá los permisos de arriba.');
  });
});
