// A plain static server on 127.0.0.1, as any host would serve the page: Python's own, on a port
// the system picks, so that runs side by side never meet on one.
'use strict';
const { spawn } = require('node:child_process');

const START_SECONDS = 30;

function pythonCommand() {
  return process.env.GLOAMWHIRL_PYTHON || 'python3';
}

// Resolves to { url, port, stop() } once the server listens; `port` asks for that port again
// (a service worker belongs to its origin, so a test that restarts the server keeps the port).
function startServer(folder, { port = 0 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(pythonCommand(), ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', folder], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let said = '';
    let settled = false;
    const fail = (why) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      child.kill('SIGKILL');
      reject(new Error(`the static server did not start: ${why}\n${said.slice(-4000)}`));
    };
    const timer = setTimeout(() => fail(`no word from it in ${START_SECONDS} s`), START_SECONDS * 1000);
    const exited = new Promise((done) => child.once('exit', done));
    child.once('error', (error) => fail(error.message));
    child.once('exit', (code, signal) => fail(`it ended (${signal || code})`));
    // Its request log, kept whole (up to a bound) for what a visit fetched.
    const hear = (chunk) => {
      said = (said + chunk).slice(-4 * 1024 * 1024);
    };
    child.stderr.on('data', hear);
    child.stdout.on('data', (chunk) => {
      hear(chunk);
      const match = /Serving HTTP on \S+ port (\d+)/.exec(said);
      if (!match || settled) return;
      settled = true;
      clearTimeout(timer);
      const listening = Number(match[1]);
      resolve({
        port: listening,
        url: `http://127.0.0.1:${listening}/`,
        log: () => said,
        async stop() {
          if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
          await exited;
        },
      });
    });
  });
}

module.exports = { startServer };
