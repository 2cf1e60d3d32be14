// Times how long a studio page takes to open and draw all its charts in
// headless Chromium (network blocked), over a few fresh loads:
//   node bench/MeasurePageDraw.mjs PAGE.html [LOADS]
// A measurement to read, not a test: it prints the times and exits 0.
import path from "node:path";
import os from "node:os";
import fs from "node:fs";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const { chromium } = await import(path.join(root, "node_modules/playwright-core/index.mjs"));
const file = path.resolve(process.argv[2]);
const loads = Number(process.argv[3] || 5);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dragonbow-measure-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.DRAGONBOW_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
});
await context.route("**/*", (route) => (route.request().url().startsWith("file://") ? route.continue() : route.abort()));
const times = [];
for (let i = 0; i < loads; i++) {
  const page = await context.newPage();
  const started = Date.now();
  await page.goto("file://" + file);
  await page.waitForSelector("body[data-charts]");
  times.push(Date.now() - started);
  await page.close();
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
times.sort((a, b) => a - b);
console.log(`${path.basename(file)} (${(fs.statSync(file).size / 1024).toFixed(0)} KiB): opened and drawn in ` +
            `${times[0]} ms at best, ${times[Math.floor(times.length / 2)]} ms median, ${times[times.length - 1]} ms at worst over ${loads} loads`);
