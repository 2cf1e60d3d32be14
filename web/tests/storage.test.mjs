// The browser's stores keep the native promise: a damaged store is moved
// aside with a log line and a fresh one starts, never silently dropped; and
// what was flushed comes back when the page is opened again, the event
// store's records (written by its own thread) in order, under a new session.
// The damage is done where it would happen, in IndexedDB, while no game page
// is open (from a same-origin page that is not the game).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, startServer, waitFor } from './PageHarness.mjs';

let server, browser;

before(async () => {
  server = await startServer();
  browser = await openBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

async function openGame(page) {
  await page.goto(server.url);
  await page.evaluate(() => window.dragonbow.ready);
  return waitFor(page, 'the game scene', (s) => s.scene.name === 'GamePlay' || s.scene.name, 15);
}

// Replaces a file of the data folder in IndexedDB (emscripten's IDBFS: one
// database named after the mount point, one record per path).
async function damageInIndexedDb(page, file, text) {
  await page.goto(server.url + 'not-the-game');
  await page.evaluate(({ file, text }) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get(file);
      get.onsuccess = () => {
        if (!get.result) return reject(new Error(file + ' is not in IndexedDB'));
        const entry = get.result;
        entry.contents = new TextEncoder().encode(text);
        entry.timestamp = new Date();
        const put = store.put(entry, file);
        put.onsuccess = () => { open.result.close(); resolve(); };
        put.onerror = () => reject(put.error);
      };
    };
  }), { file, text });
}

const cases = [
  { store: 'the preferences', file: '/data/prefs.sqlite', logged: "Preferences: '/data/prefs.sqlite' is corrupt" },
  { store: 'the events', file: '/data/analytics.db', logged: "Analytics store: '/data/analytics.db' is corrupt" },
];

for (const { store, file, logged } of cases) {
  test(`a damaged store of ${store} is moved aside with a log line and a fresh one starts`, async () => {
    const page = await browser.context.newPage();
    try {
      await openGame(page);
      assert.equal(await page.evaluate(() => window.dragonbow.persisted()), true);
      await damageInIndexedDb(page, file, 'not a store');
      const s = await openGame(page);
      assert.ok(s.log.some((line) => line.includes(logged) && line.includes(`moved it to '${file}.corrupt-1'`)),
        `the log says so: ${JSON.stringify(s.log.filter((l) => l.includes('corrupt')))}`);
      const kept = await page.evaluate((f) => new TextDecoder().decode(Module.FS.readFile(f + '.corrupt-1')), file);
      assert.equal(kept, 'not a store', 'the damaged file is kept as it was');
      // The fresh store works: a flushed value survives the next visit.
      assert.equal((await page.evaluate(() => window.dragonbow.run('prefs.int probe 7'))).status, 0);
      assert.equal(await page.evaluate(() => window.dragonbow.persisted()), true);
      const again = await openGame(page);
      assert.equal(again.prefs.probe, 7);
      assert.ok(!again.log.some((line) => line.includes('is corrupt')), 'the fresh store opens cleanly');
    } finally {
      await page.close();
    }
  });
}

test('the events written by the store\'s writer thread survive a reload, and each visit is a new session', async () => {
  const page = await browser.context.newPage();
  const sessions = () => page.evaluate(() => {
    const text = new TextDecoder().decode(Module.FS.readFile('/data/analytics.db'));
    return [...text.matchAll(/"session":(\d+)/g)].map((m) => Number(m[1]));
  });
  // The writer appends on its own thread: wait until its file has records past the header.
  const written = (more) => page.waitForFunction((n) => Module.FS.stat('/data/analytics.db').size > n, more);
  try {
    await openGame(page);
    await written(17);
    const first = await sessions();
    assert.ok(first.length > 0, 'the writer thread appended the first visit\'s events');
    const visit = Math.max(...first);
    assert.equal(await page.evaluate(() => window.dragonbow.persisted()), true);
    const size = await page.evaluate(() => Module.FS.stat('/data/analytics.db').size);
    await openGame(page);
    await written(size);
    const stored = await sessions();
    assert.deepEqual(stored.slice(0, first.length), first, 'what the first visit stored is all still there, in order');
    // (The first visit may have stored more after it was read, up to its pagehide.)
    const next = stored.indexOf(visit + 1);
    assert.ok(next >= first.length, 'the second visit appends after the first, under the next session');
    assert.ok(stored.slice(next).every((s) => s === visit + 1) && stored.slice(0, next).every((s) => s <= visit),
      'in session order');
  } finally {
    await page.close();
  }
});
