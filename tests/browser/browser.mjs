// Starts Debian's chromium headless through playwright-core, with the system executable:
// nothing here downloads a browser. One browser serves every page test of a run.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

// The browser named by TILVARD_CHROMIUM, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.TILVARD_CHROMIUM) return process.env.TILVARD_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium neni na PATH (Debian: apt-get install chromium; jinak TILVARD_CHROMIUM)');
}

// Flags that keep the browser from talking to anything on its own.
const QUIET_FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A browser context in a fresh profile; close() ends the browser and removes the profile.
// The window is 1000 x 760 at one device pixel per CSS pixel unless told otherwise.
export async function startBrowser({ viewport = { width: 1000, height: 760 }, deviceScaleFactor = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tilvard-chromium-'));
  const args = [...QUIET_FLAGS];
  // The sandbox cannot start as root; anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport,
    deviceScaleFactor,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs the built tilvard-sada; returns its exit status and output.
export function runSada(args) {
  const executable = process.env.TILVARD_SADA;
  if (!executable) throw new Error('TILVARD_SADA must name the built tilvard-sada');
  try {
    const stdout = execFileSync(executable, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { status: 0, stdout };
  } catch (error) {
    if (typeof error.status !== 'number') throw error;
    return { status: error.status, stdout: error.stdout, stderr: error.stderr };
  }
}
