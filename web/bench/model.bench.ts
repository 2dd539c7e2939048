// Merging and fingerprinting two record sets of 50,000 records each.
import { bench, describe } from 'vitest';
import { fingerprint, mergeData } from '../src/model/data';
import { recordSet } from './fixtures';

// 100 lists and 49,900 items each.
const a = recordSet(49_900, 0);
const b = recordSet(49_900, 1);

describe('record set of 50,000 records', () => {
  bench('mergeData (a, b)', () => {
    mergeData(a, b);
  });
  bench('fingerprint', () => {
    fingerprint(a);
  });
});
