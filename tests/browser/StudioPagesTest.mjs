// The studio's three pages (dragonbow report, dragonbow_balance --html,
// --autoplay N --report) opened in Debian's Chromium with every network
// request blocked: no console error, every chart drawn, and the figures and
// tables equal to what the text commands say for the same data.
//
//   node tests/browser/StudioPagesTest.mjs --dragonbow BIN --balance BIN --work DIR
//
// Without Chromium or node_modules the test says so and is skipped, except
// where CI is set: there scripts/install-deps has put them in place, so
// their absence is a failure.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const chromiumPath = process.env.DRAGONBOW_CHROMIUM || "/usr/bin/chromium";

function unavailable(why) {
  if (process.env.CI) {
    console.error(`StudioPagesTest: ${why} (CI runs scripts/install-deps, so this is a failure)`);
    process.exit(1);
  }
  console.log(`StudioPagesTest SKIPPED: ${why}; run scripts/install-deps`);
  process.exit(0);
}
if (!fs.existsSync(chromiumPath)) unavailable(`no Chromium at ${chromiumPath}`);
let chromium;
try {
  ({ chromium } = await import(path.join(root, "node_modules/playwright-core/index.mjs")));
} catch (e) {
  unavailable(`playwright-core is not installed in node_modules (${e.message})`);
}

const work = path.resolve(args.work || fs.mkdtempSync(path.join(os.tmpdir(), "dragonbow-pages-")));
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

function run(binary, argv) {
  const r = spawnSync(binary, argv, { encoding: "utf8", maxBuffer: 64 << 20 });
  if (r.status !== 0) throw new Error(`${path.basename(binary)} ${argv.join(" ")}: status ${r.status}\n${r.stderr}`);
  return r.stdout;
}

// --- the data: two autoplay sessions on one folder, the balance report of a few levels
const data = path.join(work, "data");
const autoplayOut = run(args.dragonbow, ["--headless", "--autoplay", "3", "--seed", "1", "--data-dir", data,
                                         "--report", path.join(work, "autoplay.html")]);
run(args.dragonbow, ["--headless", "--autoplay", "1", "--seed", "2", "--data-dir", data]);
run(args.dragonbow, ["report", "--data-dir", data, "--out", path.join(work, "report.html")]);
const summary = run(args.dragonbow, ["events", "--data-dir", data, "--summary", "--json"])
  .trim().split("\n").map((line) => JSON.parse(line));
const balanceText = run(args.balance, ["--from", "1", "--to", "4", "--html", path.join(work, "balance.html")]);

// --- the browser
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dragonbow-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
});
const requests = [];
await context.route("**/*", (route) => {
  const url = route.request().url();
  if (url.startsWith("file://")) return route.continue();
  requests.push(url);
  return route.abort();
});

const failures = [];
async function open(file) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("request", (r) => { if (!r.url().startsWith("file://")) requests.push(r.url()); });
  const started = Date.now();
  await page.goto("file://" + file);
  await page.waitForSelector("body[data-charts]", { timeout: 10000 });
  const drawnMs = Date.now() - started;
  const charts = await page.$$eval("[data-chart]", (holders) => holders.map((h) => {
    const canvas = h.querySelector("canvas");
    if (!canvas) return { id: h.dataset.chart, coloured: 0 };
    const ctx = canvas.getContext("2d");
    const { data } = ctx.getImageData(0, 0, canvas.width, canvas.height);
    // Axes and grid are grey; the series are drawn in colour.
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b, a] = [data[i], data[i + 1], data[i + 2], data[i + 3]];
      if (a > 0 && Math.max(r, g, b) - Math.min(r, g, b) > 60) coloured += 1;
    }
    return { id: h.dataset.chart, coloured };
  }));
  const drawn = Number(await page.getAttribute("body", "data-charts"));
  const figures = Object.fromEntries(await page.$$eval("[data-figure]", (all) => all.map((f) => [f.dataset.figure, f.textContent])));
  const tables = Object.fromEntries(await page.$$eval("table[data-table]", (all) => all.map((t) => [t.dataset.table,
    [...t.querySelectorAll("tbody tr")].map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent))])));
  await page.close();
  return { errors, charts, drawn, figures, tables, drawnMs };
}

async function check(name, file, verify) {
  try {
    const page = await open(file);
    assert.deepEqual(page.errors, [], `${name}: console errors`);
    assert.ok(page.charts.length > 0, `${name}: no charts`);
    assert.equal(page.drawn, page.charts.length, `${name}: charts drawn`);
    for (const c of page.charts) assert.ok(c.coloured > 20, `${name}: chart ${c.id} is empty`);
    verify(page);
    console.log(`${name}: ${page.charts.length} charts drawn in ${page.drawnMs} ms (${(fs.statSync(file).size / 1024).toFixed(0)} KiB)`);
  } catch (e) {
    failures.push(e.message);
    console.error(e.stack || String(e));
  }
}

await check("dragonbow report", path.join(work, "report.html"), (page) => {
  assert.deepEqual(page.tables.events, summary.map((c) => [c.service, c.name, String(c.count)]), "event counts");
  const count = (service, name) => summary.filter((c) => c.service === service && c.name === name).reduce((n, c) => n + c.count, 0);
  assert.equal(page.figures.events, String(summary.reduce((n, c) => n + c.count, 0)), "events");
  assert.equal(page.figures.sessions, "2", "sessions");
  assert.equal(page.figures["levels-started"], String(count("firebase", "levelStarted")), "levels started");
  assert.equal(page.figures["levels-completed"], String(count("firebase", "levelCompleted")), "levels completed");
  assert.equal(page.figures["levels-failed"], String(count("firebase", "levelFailed")), "levels failed");
  assert.equal(page.figures.impressions, String(count("firebase", "adImpressionCompleted")), "impressions");
  assert.equal(page.figures["remote-activations"], String(count("remoteconfig", "activated")), "remote-config activations");
  // One fetch per start of the game, each kept by the device.
  assert.equal(count("remoteconfig", "activated"), 2, "one remote-config fetch per session");
  const failures = page.tables["load-failures"].reduce((n, row) => n + Number(row[1]), 0);
  assert.equal(failures, count("firebase", "failToload"), "load failures");
});

await check("--autoplay --report", path.join(work, "autoplay.html"), (page) => {
  const lines = autoplayOut.split("\n").filter((l) => /^autoplay \d+\/\d+: level/.test(l));
  const expected = lines.map((l) => {
    const m = l.match(/^autoplay (\d+)\/\d+: level (\d+) (won|lost), ([\d.]+) s of battle, (claimed|no thanks), (-?\d+) coins after, squad (.*)$/);
    assert.ok(m, `unreadable line: ${l}`);
    return [m[1], m[2], m[3], m[4], m[5], m[6], m[7]];
  });
  assert.deepEqual(page.tables.levels.map((row) => row.slice(0, 7)), expected, "levels");
  const s = autoplayOut.match(/(\d+) won, (\d+) lost/);
  assert.equal(page.figures.won, s[1], "won");
  assert.equal(page.figures.lost, s[2], "lost");
});

await check("dragonbow_balance --html", path.join(work, "balance.html"), (page) => {
  const cell = String.raw`(.+?\(\d+\))`;
  const row = new RegExp(String.raw`^\s*(\d+)\s+${cell}\s+${cell}\s+(won|lost|timeout|error)\s+([\d.]+)\s+${cell}\s+(won|lost|timeout|error)\s+([\d.]+)\s+(-?\d+)\s+(-?\d+)$`);
  const rows = balanceText.split("\n").map((l) => l.match(row)).filter(Boolean).map((m) => m.slice(1));
  assert.ok(rows.length === 4, "text rows");
  assert.deepEqual(page.tables.levels.map((r) => [r[0], ...r.slice(2)]), rows.map((r) => r.map((c) => c.trim())), "levels");
  const won = balanceText.match(/reasonable squad won (\d+ of \d+); weaker squad lost (\d+ of \d+) \((\d+ of \d+) past level 5\)/);
  assert.equal(page.figures["reasonable-won"], won[1]);
  assert.equal(page.figures["weaker-lost"], won[2]);
  assert.equal(page.figures["weaker-lost-past-5"], won[3]);
  const battles = balanceText.match(/decided battles: (\d+), (\d+) within 10..40 s, shortest ([\d.]+) s, longest ([\d.]+) s/);
  assert.equal(page.figures["battles-in-band"], `${battles[2]} of ${battles[1]}`);
  assert.equal(page.figures.shortest, battles[3]);
  assert.equal(page.figures.longest, battles[4]);
  assert.equal(page.figures["longest-gap"], balanceText.match(/longest stretch without a new unit level: (\d+ levels)/)[1]);
});

await context.close();
fs.rmSync(profile, { recursive: true, force: true });
try {
  assert.deepEqual(requests, [], "network requests");
} catch (e) {
  failures.push(e.message);
}
if (failures.length > 0) {
  console.error(`StudioPagesTest: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("StudioPagesTest: passed");
