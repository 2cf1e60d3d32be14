// The page's speed and size figures (./run --web-bench), in headless
// Chromium with its software WebGL on this machine:
//   load      navigation start to the first drawn animation frame, fresh profile
//   frame     median requestAnimationFrame interval over 5 s of a level-60
//             battle with a full board (the page draws every frame), 3 s
//             into the fight, and the median time the game itself spent in a
//             frame (the rest is the browser rasterising with its software WebGL)
//   step      the game's own step (no drawing) in that battle: the mean of
//             the 600 fixed frames after 180 (3 s) into the fight, each in a
//             fresh battle, with Web Audio (one battle) and with the silent
//             mixer (the best of five battles), beside the native figure of
//             the same scene and frames (BM_PageBattleStepLevel60, when
//             build/test has it; the best of five repetitions)
//   invokes   emscripten's exception trampolines (invoke_*) a step of that
//             battle, silent mixer; by callee with DRAGONBOW_TABLE_NAMES=FILE
//             (web/tools/table_names.py)
//   size      the .wasm, and the whole page (every file the page loads)
// Figures only: nothing here passes or fails on a time.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { openBrowser, root, startServer, waitFor } from './PageHarness.mjs';

// The native benchmark's board for level 60 (bench/FullBattle.h: FullBoard,
// two levels below the reasonable squad of the balance model).
const kLevel60 = JSON.stringify({
  Level: 60, userDiamonds: 3, dinoLevel: 8, archerLevel: 6, environmentNumber: 0, rareUnlockLevel: 0,
  failedTimes: 0, rareDragonFreeOnce: true, rareArcherFreeOnce: true, rateUsPanelTutorial: true, randomBool: false,
  userCoins: 100, playerDragonLevels: Array(8).fill(8), playerArcherLevels: Array(7).fill(6),
});
const kSetUp = [`prefs.string GameData ${JSON.stringify(kLevel60)}`, 'ads.viewer watch 1'];
const kStepFrames = 600;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// `measure(page)` on the game freshly loaded in a new profile.
async function onFreshPage(server, measure) {
  const browser = await openBrowser();
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.goto(server.url);
    await page.evaluate(() => window.dragonbow.ready);
    return await measure(page);
  } finally {
    await browser.close();
  }
}

const loadTime = (server) => onFreshPage(server, (page) => page.evaluate(() => window.dragonbow.firstFrameAt));

// The level-60 battle set up as a player's save, the game reloaded with it,
// and the fight tapped with 180 fixed frames (3 s) run at once, as the native
// BM_PageBattleStepLevel60 does; then `measure(page)`.
const inBattle = (server, measure) => onFreshPage(server, async (page) => {
  for (const line of kSetUp) await page.evaluate((l) => window.dragonbow.run(l), line);
  await page.evaluate(() => window.dragonbow.persisted());
  await page.reload();
  await page.evaluate(() => window.dragonbow.ready);
  await waitFor(page, 'level 60', (s) => s.objects.LevelManager?.loadLevel === 60 || s.scene.name, 30);
  await waitFor(page, 'no full-screen ad', (s) => s.ads.onScreen.fullscreen === null || s.ads.onScreen, 30);
  return measure(page);
});

// No snapshot in between (an `expect` here makes the next 600 frames slower
// by half in the page: it is no part of a step).
const kStartFight = ['tap fightBtn', 'frames 180'];

// The game's step: the 600 fixed frames after the warm-up, in the same
// synchronous call (no animation frame in between), each battle fresh.
// `count`: the step's exception trampolines counted instead, by callee (each
// invoke_* looks its callee up through getWasmTableEntry, the glue's global,
// so wrapping that one counts them all; the counting slows the step).
const step = (server, silent, count = false) => inBattle(server, (page) => page.evaluate(([lines, frames, quiet, counting]) => {
  for (const line of lines) {
    const r = window.dragonbow.run(line);
    if (r.status !== 0) throw new Error(`${line}: ${r.message}`);
  }
  if (!counting) return window.dragonbow.stepMilliseconds(frames, quiet);
  const counts = new Map();
  const lookUp = window.getWasmTableEntry;
  window.getWasmTableEntry = (index) => {
    counts.set(index, (counts.get(index) || 0) + 1);
    return lookUp(index);
  };
  try {
    window.dragonbow.stepMilliseconds(frames, quiet);
  } finally {
    window.getWasmTableEntry = lookUp;
  }
  return [...counts.entries()].sort((x, y) => y[1] - x[1]);
}, [kStartFight, kStepFrames, silent, count]));

// "INDEX NAME" lines (web/tools/table_names.py) to print the callees by name.
function tableNames() {
  const file = process.env.DRAGONBOW_TABLE_NAMES;
  const names = new Map();
  if (!file) return names;
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const found = /^(\d+) (.*)$/.exec(line);
    if (found) names.set(Number(found[1]), found[2]);
  }
  return names;
}

// The frame: 5 s of animation frames of the battle after the warm-up.
const frame = (server) => inBattle(server, async (page) => {
  await page.evaluate((lines) => {
    for (const line of lines) {
      const r = window.dragonbow.run(line);
      if (r.status !== 0) throw new Error(`${line}: ${r.message}`);
    }
  }, kStartFight);
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const next = (t) => {
      times.push(t);
      if (t - times[0] < 5000) requestAnimationFrame(next);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(next);
  }));
  const units = await page.evaluate(() => {
    const s = window.dragonbow.snapshot();
    return { player: s.units.player.length, enemy: s.units.enemy.length, running: s.objects.LevelManager.startBattle };
  });
  const own = await page.evaluate(() => window.dragonbow.frameMilliseconds(240));
  return { frame: median(intervals), frames: intervals.length, units, own };
});

// The native figure of the same scene and frames: BM_PageBattleStepLevel60
// (build/test/dragonbow_bench, which ./test builds), the best of 5
// repetitions, in milliseconds; null without that build.
function nativeStep() {
  const binary = path.join(root, 'build/test/dragonbow_bench');
  if (!existsSync(binary)) return null;
  const output = execFileSync(binary, ['--benchmark_filter=^BM_PageBattleStepLevel60', '--benchmark_format=json',
    '--benchmark_repetitions=5'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const runs = JSON.parse(output).benchmarks.filter((b) => b.run_type === 'iteration');
  if (runs.length === 0) return null;
  return Math.min(...runs.map((b) => b.real_time * { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit]));
}

function sizes() {
  const folder = path.join(root, 'build/web');
  const page = ['index.html', 'dragonbow.js', 'dragonbow.wasm', 'dragonbow.worker.js', 'mixer.js'];
  const bytes = (f) => statSync(path.join(folder, f)).size;
  const extra = readdirSync(folder).filter((f) => f.endsWith('.data'));
  return { wasm: bytes('dragonbow.wasm'), page: [...page, ...extra].reduce((sum, f) => sum + bytes(f), 0) };
}

const server = await startServer();
try {
  const loads = [];
  for (let i = 0; i < 3; ++i) loads.push(await loadTime(server));
  const fight = await frame(server);
  fight.step = await step(server, false);
  // The best of five fresh battles against the best of the native
  // benchmark's repetitions: a battle's 600 frames take about 10 ms, so one
  // figure moves with whatever else the machine does then, and that only
  // ever adds time, on both sides.
  const silentSteps = [];
  for (let i = 0; i < 5; ++i) silentSteps.push(await step(server, true));
  fight.silentStep = Math.min(...silentSteps);
  const invokes = await step(server, true, true);
  const native = nativeStep();
  const size = sizes();
  const mb = (b) => (b / (1024 * 1024)).toFixed(2) + ' MB';
  console.log(`load to first frame: ${median(loads).toFixed(0)} ms (median of 3: ${loads.map((t) => t.toFixed(0)).join(', ')} ms)`);
  console.log(`level-60 battle: median frame ${fight.frame.toFixed(2)} ms over ${fight.frames} frames in 5 s ` +
    `(${fight.units.player} player and ${fight.units.enemy} enemy units, battle running: ${fight.units.running}); ` +
    `the game's own part of a frame (step and drawing calls): ${fight.own.toFixed(2)} ms`);
  console.log(`game step: ${fight.step.toFixed(3)} ms in the page with Web Audio, ${fight.silentStep.toFixed(3)} ms ` +
    `with the silent mixer (best of 5: ${silentSteps.map((t) => t.toFixed(3)).join(', ')} ms)` + (native === null ? ' (no native benchmark to compare: ./test builds build/test/dragonbow_bench)'
      : `; ${native.toFixed(3)} ms native, the same scene and frames (BM_PageBattleStepLevel60, silent, best of 5): ` +
        `${(fight.silentStep / native).toFixed(1)}x`));
  const perStep = (n) => (n / kStepFrames).toFixed(1);
  console.log(`exception trampolines (invoke_*) a step, silent mixer: ${perStep(invokes.reduce((sum, [, n]) => sum + n, 0))}` +
    ` (${invokes.length} callees)`);
  const names = tableNames();
  if (names.size > 0) {
    for (const [index, n] of invokes.slice(0, 20)) console.log(`  ${perStep(n).padStart(6)}  ${names.get(index) || index}`);
  }
  console.log(`size: .wasm ${mb(size.wasm)}, whole page ${mb(size.page)}`);
} finally {
  server.stop();
}
