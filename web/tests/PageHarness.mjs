// What the browser tests and the page benchmark share: the page served by
// `./run --web` on a free port, and Debian's Chromium, headless, through
// playwright-core, on a fresh profile (the machine may have no network, so
// everything that would call out is switched off).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const kChromiumFlags = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
  // Software WebGL 2: the machine has no GPU.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
];

// Starts `./run --web --port 0` and resolves with its address once it listens.
export function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(root, 'run'), ['--web', '--port', '0'], {
      cwd: root, stdio: ['ignore', 'pipe', 'inherit'], detached: true,
    });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(output);
      if (found) resolve({ url: found[1], stop: () => { try { process.kill(-server.pid, 'SIGTERM'); } catch {} } });
    });
    server.on('exit', (code) => reject(new Error(`./run --web ended (status ${code}) before it served: ${output}`)));
  });
}

// A fresh profile (its own IndexedDB) in headless Chromium, touch enabled.
export async function openBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'dragonbow-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: kChromiumFlags,
    viewport: { width: 540, height: 960 },
    hasTouch: true,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Resolves once `check(snapshot)` holds; fails with the last value after `seconds` of real time.
export async function waitFor(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    const snapshot = await page.evaluate(() => window.dragonbow.snapshot());
    last = check(snapshot);
    if (last === true) return snapshot;
    if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${what}; last: ${JSON.stringify(last)}`);
    await page.waitForTimeout(100);
  }
}

export async function locate(page, target) {
  const at = await page.evaluate((t) => window.dragonbow.locate(t), target);
  if (at.error) throw new Error(at.error);
  return at;
}
