// A small client of Chromium's DevTools protocol, enough for the browser test and the web figures:
// Debian's chromium started headless with the protocol on a pipe (fd 3 in, fd 4 out, one JSON
// message per NUL-terminated chunk), pages with a phone's viewport and touch, each in a fresh
// profile, and the few page operations the scripts use. Node's standard library only, so the test
// runs wherever Debian's chromium runs, with no package registry.
//
//   const browser = await launch({ executablePath });
//   const page = await browser.newPage({ width: 390, height: 844, deviceScaleFactor: 2, touch: true });
//   await page.goto(url); await page.evaluate((a) => ..., arg); await page.close(); await browser.close();
import { spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The promise's outcome, or `onTimeout()`'s after ms; the timer does not outlive it.
async function within(promise, ms, onTimeout) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      try { resolve(onTimeout()); } catch (e) { reject(e); }
    }, ms);
  });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// What a headless run needs and nothing that changes the page: no first-run screens, no
// throttling of timers or frames (the test times the game), no background fetches of the
// browser's own. As root (CI) chromium refuses its sandbox.
function switches(userDataDir, extra) {
  const list = ['--headless', '--remote-debugging-pipe', `--user-data-dir=${userDataDir}`, '--no-first-run',
    '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
    '--disable-extensions', '--disable-sync', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', '--disable-dev-shm-usage',
    '--password-store=basic', '--hide-scrollbars', '--mute-audio', ...extra, 'about:blank'];
  if (process.getuid && process.getuid() === 0) list.push('--no-sandbox');
  return list;
}

// The protocol's connection: requests by id, events by method (and the page's session).
class Connection extends EventEmitter {
  constructor(input, output) {
    super();
    this.input = input;
    this.nextId = 1;
    this.pending = new Map();
    this.closed = null;
    let buffered = '';
    output.setEncoding('utf8');
    output.on('data', (chunk) => {
      buffered += chunk;
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const text = buffered.slice(0, end);
        buffered = buffered.slice(end + 1);
        this.receive(text);
      }
    });
    input.on('error', (e) => this.close(`the browser's pipe: ${e.message}`));
  }

  receive(text) {
    let message;
    try {
      message = JSON.parse(text);
    } catch (e) {
      this.emit('bad', `the browser sent a message that is not JSON: ${text.slice(0, 200)}`);
      return;
    }
    if (message.id === undefined) {
      this.emit('event', message);
      return;
    }
    const waiting = this.pending.get(message.id);
    if (!waiting) return;
    this.pending.delete(message.id);
    if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
    else waiting.resolve(message.result);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error(`${method}: ${this.closed}`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.input.write(`${JSON.stringify(message)}\0`);
    });
  }

  close(why) {
    if (this.closed) return;
    this.closed = why;
    for (const waiting of this.pending.values()) waiting.reject(new Error(`${waiting.method}: ${why}`));
    this.pending.clear();
  }
}

// One tab in its own browser context (a fresh profile: its own IndexedDB, cache and cookies).
// Events: 'console' ({ type, text, url }) and 'pageerror' ({ message }).
class Page extends EventEmitter {
  constructor(connection, contextId, targetId, sessionId) {
    super();
    this.connection = connection;
    this.contextId = contextId;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.loads = [];
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  onEvent({ method, params }) {
    if (method === 'Page.loadEventFired') {
      for (const resolve of this.loads.splice(0)) resolve();
    } else if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.type)).join(' ');
      const frame = params.stackTrace && params.stackTrace.callFrames[0];
      this.emit('console', { type: params.type, text, url: frame ? frame.url : '' });
    } else if (method === 'Log.entryAdded') {
      // The browser's own messages (a failed load, a blocked request) as the console shows them.
      const { level, text, url } = params.entry;
      this.emit('console', { type: level === 'error' ? 'error' : level, text, url: url || '' });
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      this.emit('pageerror', { message: (d.exception && d.exception.description) || d.text });
    } else if (method === 'Inspector.targetCrashed') {
      this.emit('pageerror', { message: 'the page crashed' });
    }
  }

  async loaded(navigation) {
    const load = new Promise((resolve) => this.loads.push(resolve));
    const result = await navigation();
    if (result && result.errorText) throw new Error(`navigation failed: ${result.errorText}`);
    await within(load, 60000, () => { throw new Error('the page did not load within 60 s'); });
  }

  goto(url) {
    return this.loaded(() => this.send('Page.navigate', { url }));
  }

  reload() {
    return this.loaded(() => this.send('Page.reload', {}));
  }

  // Runs fn(arg) in the page and returns its value (a promise's once settled), as JSON carries it.
  async evaluate(fn, arg) {
    const expression = `(${fn.toString()})(${arg === undefined ? '' : JSON.stringify(arg)})`;
    const answer = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (answer.exceptionDetails) {
      const d = answer.exceptionDetails;
      throw new Error(`in the page: ${(d.exception && d.exception.description) || d.text}`);
    }
    return answer.result.value;
  }

  // Polls fn(arg) in the page until it is truthy; fails after `timeout` ms.
  async waitForFunction(fn, arg, { timeout = 30000, polling = 50 } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${fn.toString()}`);
      await sleep(polling);
    }
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // A finger: touchStart / touchMove with the point in CSS pixels, touchEnd without one.
  touch(type, point) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
    });
  }

  async tap(point) {
    await this.touch('touchStart', point);
    await this.touch('touchEnd');
  }

  async click(point) {
    const at = { x: point.x, y: point.y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: point.x, y: point.y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', buttons: 1, ...at });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', buttons: 0, ...at });
  }

  // What the page sees when the player switches to another tab and back: the document's
  // visibility and its event (a headless browser has no other tab to switch to).
  setHidden(hidden) {
    return this.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  async close() {
    await this.connection.send('Target.disposeBrowserContext', { browserContextId: this.contextId });
  }
}

class Browser {
  constructor(child, connection, userDataDir) {
    this.child = child;
    this.connection = connection;
    this.userDataDir = userDataDir;
    this.pages = new Map();
    connection.on('event', (message) => {
      const page = message.sessionId && this.pages.get(message.sessionId);
      if (page) page.onEvent(message);
    });
    connection.on('bad', (text) => {
      for (const page of this.pages.values()) page.emit('pageerror', { message: text });
    });
  }

  // A tab of width × height CSS pixels at deviceScaleFactor, as a phone (mobile viewport, touch).
  async newPage({ width, height, deviceScaleFactor = 1, touch = false }) {
    const { browserContextId } = await this.connection.send('Target.createBrowserContext', {});
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this.connection, browserContextId, targetId, sessionId);
    this.pages.set(sessionId, page);
    await Promise.all([page.send('Page.enable'), page.send('Runtime.enable'), page.send('Log.enable'),
      page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: touch }),
      page.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 })]);
    return page;
  }

  async close() {
    const gone = this.child.exitCode !== null || this.child.signalCode !== null;
    const exited = new Promise((resolve) => (gone ? resolve() : this.child.once('exit', resolve)));
    await within(this.connection.send('Browser.close').catch(() => {}), 5000, () => {});
    await within(exited, 5000, () => this.child.kill('SIGKILL'));
    await exited;
    fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

// Starts chromium and waits until its protocol answers; fails with the end of its error output.
export async function launch({ executablePath = '/usr/bin/chromium', args = [] } = {}) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'buzzpaw-chromium-'));
  const child = spawn(executablePath, switches(userDataDir, args), { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (text) => { errors = (errors + text).slice(-4000); });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  const failed = new Promise((resolve, reject) => {
    child.once('error', (e) => reject(new Error(`cannot start ${executablePath}: ${e.message}`)));
    child.once('exit', (code, signal) => {
      connection.close(`the browser stopped (${signal || code})`);
      reject(new Error(`${executablePath} stopped (${signal || code}) before answering:\n${errors}`));
    });
  });
  failed.catch(() => {});
  try {
    await within(Promise.race([connection.send('Browser.getVersion'), failed]), 30000, () => {
      throw new Error(`${executablePath} did not answer within 30 s:\n${errors}`);
    });
  } catch (e) {
    child.kill('SIGKILL');
    fs.rmSync(userDataDir, { recursive: true, force: true });
    throw e;
  }
  return new Browser(child, connection, userDataDir);
}
