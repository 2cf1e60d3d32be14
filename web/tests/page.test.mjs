// The game in a real browser: one fresh player's first session, in order —
// the page loads and draws, the level-1 tutorial is played with real mouse
// clicks and a drag, the won level's reward is claimed through the sandbox's
// rewarded ad, a reload comes back to level 2 with the wallet kept, a touch
// drag merges two units, and the page hidden pauses the game. Every position comes from the page
// (window.dragonbow.locate), never from numbers written here.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { locate, openBrowser, startServer, waitFor } from './PageHarness.mjs';

let server, browser, page;
const consoleErrors = [];

before(async () => {
  server = await startServer();
  browser = await openBrowser();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error) + ' ' + error.stack));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// The page up, past the start-up scene and its app-open ad: the sandbox's
// viewer watches each full-screen ad for 1 s and leaves it, as a player
// would who closes it; the game gets the clicks again once it is gone.
async function openGame() {
  await page.evaluate(() => window.dragonbow.ready);
  assert.equal((await page.evaluate(() => window.dragonbow.run('ads.viewer watch 1'))).status, 0);
  await waitFor(page, 'the game scene', (s) => s.scene.name === 'GamePlay' || s.scene.name, 15);
  return waitFor(page, 'no full-screen ad', (s) => s.ads.onScreen.fullscreen === null || s.ads.onScreen, 20);
}

async function click(target) {
  const at = await locate(page, target);
  await page.mouse.click(at.x, at.y);
}

// Distinct colours in a picture of the canvas as the page shows it.
async function canvasColours() {
  const png = (await page.locator('#canvas').screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}

test('the page loads with no console error and draws its first frame', async () => {
  await page.goto(server.url);
  await page.evaluate(() => window.dragonbow.ready);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.ok(await canvasColours() > 8, 'the canvas shows a picture, not one flat colour');
  const isolated = await page.evaluate(() => self.crossOriginIsolated);
  assert.equal(isolated, true, 'the page is cross-origin isolated, so the services have their threads');
  const s = await openGame();
  assert.match(s.audio.device, /^web audio: /, 'sound plays through the page\'s Web Audio mixer, not the silent mixer');
  // What the mixer sends out, from now on: its loudest sample (the tutorial's test reads it).
  await page.evaluate(() => {
    const context = Module.dragonbowAudioContext;
    const analyser = context.createAnalyser();
    analyser.fftSize = 1024;
    const watch = () => {
      if (!Module.dragonbowMixerNode) return setTimeout(watch, 50);
      Module.dragonbowMixerNode.connect(analyser);
      const block = new Float32Array(analyser.fftSize);
      window.loudestSound = 0;
      setInterval(() => {
        analyser.getFloatTimeDomainData(block);
        for (const v of block) window.loudestSound = Math.max(window.loudestSound, Math.abs(v));
      }, 10);
    };
    watch();
  });
  // A line the runner does not know is refused with its status, and the game goes on.
  const bad = await page.evaluate(() => window.dragonbow.run('no-such-command 1'));
  assert.equal(bad.status, 2, JSON.stringify(bad));
  assert.match(bad.message, /unknown command 'no-such-command'/);
  assert.equal((await page.evaluate(() => window.dragonbow.run('frames 1'))).status, 0);
  assert.deepEqual(consoleErrors, []);
});

test('the level-1 tutorial is played with mouse clicks and a drag, and level 1 is won', async () => {
  let s = await waitFor(page, 'the tutorial', (s) => s.objects.UiManager?.tutorial === true || s.scene.name, 15);
  assert.equal(s.objects.LevelManager.loadLevel, 1);
  await click('AdDragonBtn');
  await waitFor(page, 'the first dragon', (s) => s.units.player.length === 1 || s.units.player.length);
  await click('adArcherBtn');
  await waitFor(page, 'the archer', (s) => s.units.player.length === 2 || s.units.player.length);
  await click('AdDragonBtn');
  s = await waitFor(page, 'the second dragon settled', (s) =>
    (s.units.player.length === 3 && s.units.player.every((u) => u.settled)) || s.units.player);
  const dragons = s.units.player.filter((u) => u.tag === 'TeamDragon');
  assert.equal(dragons.length, 2);
  const from = await locate(page, dragons[0].slot);
  const to = await locate(page, dragons[1].slot);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 10 });
  // The carried dragon follows the pointer with a lag: hold until it is there.
  await page.waitForTimeout(400);
  await page.mouse.up();
  s = await waitFor(page, 'the merge', (s) => (s.units.player.length === 2 && s.objects.UiManager.tutorial !== undefined &&
    s.units.player.some((u) => u.tag === 'TeamDragon' && u.level === 2)) || s.units.player);
  await waitFor(page, 'the fight button', (s) => s.ui.fightBtn.active === true || s.ui.fightBtn);
  await click('fightBtn');
  await waitFor(page, 'the battle', (s) => s.objects.LevelManager.startBattle === true);
  s = await waitFor(page, 'the win panel', (s) => s.ui.winPanel.active === true || s.objects.LevelManager, 90);
  assert.equal(s.objects.LevelManager.win, true);
  assert.equal(s.prefs.GameData && JSON.parse(s.prefs.GameData).Level, 2);
  assert.ok(await page.evaluate(() => window.loudestSound) > 0.01, 'the taps, the merge and the battle were heard');
  assert.deepEqual(consoleErrors, []);
});

test('the reward of the won level is claimed through the sandbox rewarded ad and paid once', async () => {
  await waitFor(page, 'a rewarded ad ready and no ad on screen', (s) =>
    (s.objects.AdsManager.RewardedAdAvailable === true && s.ads.onScreen.fullscreen === null) || s.ads.onScreen, 40);
  await click('winClaimBtn');
  let s = await waitFor(page, 'level 2', (s) => s.objects.LevelManager?.loadLevel === 2 || s.scene.name, 30);
  assert.equal(s.ads.rewards.length, 1);
  assert.equal(s.ads.rewards[0].value, true);
  const paid = JSON.parse(s.prefs.GameData).userCoins;
  assert.ok(paid > 1000, `the claim paid a multiple of the battle's coins (${paid})`);
  await page.waitForTimeout(1500);
  s = await page.evaluate(() => window.dragonbow.snapshot());
  assert.equal(s.ads.rewards.length, 1, 'one reward, never a second');
  assert.equal(JSON.parse(s.prefs.GameData).userCoins, paid);
  assert.deepEqual(consoleErrors, []);
});

test('after a reload the game starts level 2 with the wallet kept', async () => {
  let s = await page.evaluate(() => window.dragonbow.snapshot());
  const wallet = JSON.parse(s.prefs.GameData).userCoins;
  assert.equal(await page.evaluate(() => window.dragonbow.persisted()), true);
  await page.reload();
  await openGame();
  s = await waitFor(page, 'level 2 after the reload', (s) => s.objects.LevelManager?.loadLevel === 2 || s.scene.name);
  assert.equal(s.objects.UiManager.userCoins, wallet);
  assert.equal(s.objects.UiManager.tutorial, false);
  assert.deepEqual(consoleErrors, []);
});

test('a touch drag merges two units', async () => {
  await click('AdDragonBtn');
  await click('AdDragonBtn');
  const s = await waitFor(page, 'two new level-1 dragons settled', (s) => {
    const fresh = s.units.player.filter((u) => u.tag === 'TeamDragon' && u.level === 1);
    return (fresh.length === 2 && fresh.every((u) => u.settled)) || s.units.player;
  });
  const before = s.units.player.length;
  const [a, b] = s.units.player.filter((u) => u.tag === 'TeamDragon' && u.level === 1);
  const from = await locate(page, a.slot);
  const to = await locate(page, b.slot);
  const cdp = await browser.context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [{ x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10, id: 1 }]);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(400);
  await touch('touchEnd', []);
  const merged = await waitFor(page, 'the merge', (s) => s.units.player.length === before - 1 || s.units.player);
  assert.ok(merged.units.player.some((u) => u.slot === b.slot && u.level === 2), 'a level-2 dragon on the slot dropped on');
  const view = await page.evaluate(() => ({ scrolled: window.scrollX + window.scrollY, scale: window.visualViewport.scale }));
  assert.deepEqual(view, { scrolled: 0, scale: 1 }, 'the page neither scrolled nor zoomed under the finger');
  assert.deepEqual(consoleErrors, []);
});

test('the page hidden is the application paused, and shown again it resumes', async () => {
  const setVisibility = (state) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  const frame = async () => (await page.evaluate(() => window.dragonbow.snapshot())).time.frame;
  await setVisibility('hidden');
  const held = await frame();
  await page.waitForTimeout(500);
  assert.equal(await frame(), held, 'no frame advances the game while the page is hidden');
  await setVisibility('visible');
  await waitFor(page, 'frames again', (s) => s.time.frame > held || s.time.frame, 5);
  assert.deepEqual(consoleErrors, []);
});
