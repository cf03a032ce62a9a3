import { describe, expect, it } from 'vitest';
import { centreBase, readCentreAddress } from './base-address';

describe('centreBase', () => {
  it.each([
    ['localhost:8000', 'http://localhost:8000/api/v1/'],
    ['  centre.example.uz  ', 'https://centre.example.uz/api/v1/'],
    ['https://centre.example.uz/api/v1/', 'https://centre.example.uz/api/v1/'],
    ['https://centre.example.uz/api/v1', 'https://centre.example.uz/api/v1/'],
    ['https://centre.example.uz/lumora///', 'https://centre.example.uz/lumora/api/v1/'],
    ['https://Centre.Example.uz:8443/x/?q=1#top', 'https://centre.example.uz:8443/x/api/v1/'],
    ['127.0.0.1:8787', 'http://127.0.0.1:8787/api/v1/'],
    ['[::1]:9000/base', 'http://[::1]:9000/base/api/v1/'],
    ['school.localhost', 'http://school.localhost/api/v1/'],
    ['http://localhost:8787', 'http://localhost:8787/api/v1/'],
    ['localhostess.example', 'https://localhostess.example/api/v1/'],
  ])('%s gives %s', (written, base) => {
    expect(centreBase(written)).toBe(base);
  });

  it.each([
    ['', null],
    ['   ', null],
    ['http://centre.example.uz', { problem: 'insecure_url' }],
    ['ftp://centre.example.uz', { problem: 'bad_url' }],
    ['https://', { problem: 'bad_url' }],
    ['https://exa mple.uz', { problem: 'bad_url' }],
  ])('refuses %j', (written, outcome) => {
    expect(readCentreAddress(written)).toEqual(outcome);
    expect(centreBase(written)).toBeNull();
  });
});
