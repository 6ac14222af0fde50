// Debian's Chromium, headless, as a phone: 390 x 844 CSS pixels at a device pixel ratio of
// 3 with a touch screen, driven by playwright-core; and the page served from a folder by the
// project's own server on a free port of the loopback address.
'use strict';

const { spawn, execFileSync } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const REPOSITORY = path.resolve(__dirname, '..', '..', '..');
const PHONE = { width: 390, height: 844 };

// WebGL2 in software (ANGLE on SwiftShader); and nothing of the browser's own traffic,
// which on a machine without a network only floods the log with refused connections.
const CHROMIUM_FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

function chromiumPath() {
  if (process.env.QT_CHROMIUM) {
    return process.env.QT_CHROMIUM;
  }
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return null;
  }
}

// playwright passes --no-sandbox itself when it runs as root, where Chromium's sandbox
// cannot start.
async function launchChromium() {
  const executablePath = chromiumPath();
  if (!executablePath) {
    throw new Error('no chromium on PATH: run scripts/setup.sh');
  }
  return chromium.launch({ executablePath, args: CHROMIUM_FLAGS, headless: true });
}

function phoneOptions(ratio) {
  return {
    viewport: PHONE,
    screen: PHONE,
    deviceScaleFactor: ratio,
    hasTouch: true,
    isMobile: true,
    serviceWorkers: 'allow',
  };
}

async function newPhone(browser, ratio = 3) {
  return browser.newContext(phoneOptions(ratio));
}

// A phone whose browser keeps a profile in `profileDir`: unlike a fresh context, which
// Chromium treats as a private window, it may install web apps.
async function launchPhoneWithProfile(profileDir, ratio = 3) {
  const executablePath = chromiumPath();
  if (!executablePath) {
    throw new Error('no chromium on PATH: run scripts/setup.sh');
  }
  return chromium.launchPersistentContext(profileDir, {
    executablePath, args: CHROMIUM_FLAGS, headless: true, ...phoneOptions(ratio),
  });
}

// Serves `pageDir` until stop(); resolves once the server listens, with its address.
function servePage(pageDir) {
  const server = spawn('python3', [path.join(REPOSITORY, 'scripts', 'serve_web.py'), pageDir,
                                   '--bind', '127.0.0.1', '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  // One line a request; a chunk of the server's output may end inside a line.
  const requests = [];
  let partLine = '';
  server.stderr.setEncoding('utf8');
  server.stderr.on('data', (text) => {
    const lines = (partLine + text).split('\n');
    partLine = lines.pop();
    requests.push(...lines.filter(Boolean));
  });
  return new Promise((resolve, reject) => {
    let heard = '';
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      heard += text;
      const address = /on (http:\/\/\S+)/.exec(heard);
      if (address) {
        resolve({
          url: address[1],
          requests,
          stop: () => new Promise((done) => {
            // A server ended by a signal has no exit code, only the signal's name.
            if (server.exitCode !== null || server.signalCode !== null) {
              done();
              return;
            }
            server.once('exit', () => done());
            server.kill();
          }),
        });
      }
    });
    server.once('exit', (code) => reject(new Error(`the page server quit with ${code}: ${requests.join('\n')}`)));
  });
}

module.exports = {
  CHROMIUM_FLAGS, PHONE, REPOSITORY, launchChromium, launchPhoneWithProfile, newPhone, servePage,
};
