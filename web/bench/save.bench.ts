// One save of a 10 MB state: building the saved state and turning it into the
// JSON text that crosses to the native store.
import { bench, describe } from 'vitest';
import { appStore, initialState } from '../src/store/appStore';
import { buildSavedState } from '../src/store/savedState';
import { recordSet } from './fixtures';

appStore.setState({ ...initialState(), loaded: true, data: recordSet(12_500, 0, 200) });
const size = JSON.stringify(buildSavedState(appStore.getState())).length;

describe(`save of a ${(size / 1e6).toFixed(1)} MB state`, () => {
  bench('buildSavedState + JSON', () => {
    JSON.stringify({ state: buildSavedState(appStore.getState()) });
  });
});
