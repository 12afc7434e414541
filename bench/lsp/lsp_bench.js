// Times orvane-lsp the way an editor sees it: from a request or notification to the
// publishDiagnostics it causes, through the real LSP client library.
//
//   first       start → diagnostics of every .ks file (a request sent after initialized is
//               answered only once they are all out: the server works in order)
//   edit        one character typed in one file → that file's new diagnostics (median)
//   macro       a macro added in one file → the diagnostics of the 50 other files that call it
//               (median; the calls were typed into those files before, untimed)
//   asset       an image added or removed on disk → the server done re-checking (the files
//               that name it or miss a file are checked again from the texts it holds)
//   memory      the server's peak resident memory (/usr/bin/time -v)
//
// Usage: node bench/lsp/lsp_bench.js PROJECT [--server PATH] [--runs N]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const rpc = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const project = path.resolve(args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--'))) || '');
const server = option('--server', path.join(__dirname, '../../build/src/lsp/orvane-lsp'));
const runs = Number(option('--runs', '21'));
if (!fs.existsSync(path.join(project, 'scenario'))) {
  console.error('usage: node bench/lsp/lsp_bench.js PROJECT [--server PATH] [--runs N]');
  process.exit(2);
}

const now = () => Number(process.hrtime.bigint()) / 1e6;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const uri = (relative) => pathToFileURL(path.join(project, relative)).href;

async function main() {
  const memoryFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-lsp-bench-')), 'time.txt');
  const started = now();
  const child = spawn('/usr/bin/time', ['-v', '-o', memoryFile, server], { stdio: ['pipe', 'pipe', 'inherit'] });
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  const waiting = new Map();  // uri -> resolve
  let published = 0;
  connection.onNotification(protocol.PublishDiagnosticsNotification.type, (params) => {
    ++published;
    const resolve = waiting.get(params.uri);
    if (resolve) {
      waiting.delete(params.uri);
      resolve(now());
    }
  });
  connection.listen();
  const next = (u) => new Promise((resolve) => waiting.set(u, resolve));

  await connection.sendRequest(protocol.InitializeRequest.type,
    { processId: process.pid, rootUri: pathToFileURL(project).href, capabilities: {} });
  await connection.sendNotification(protocol.InitializedNotification.type, {});
  const files = fs.readdirSync(path.join(project, 'scenario')).filter((f) => f.endsWith('.ks')).sort();
  await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: uri(`scenario/${files[0]}`) } });
  const first = now() - started;
  const firstCount = published;

  // One character typed into a middle-sized file, then taken back, again and again.
  const edited = `scenario/${files[Math.floor(files.length / 2)]}`;
  const text = fs.readFileSync(path.join(project, edited), 'utf8');
  let version = 1;
  let pending = next(uri(edited));
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri: uri(edited), languageId: 'tyranoscript', version, text } });
  await pending;
  const editTimes = [];
  for (let i = 0; i < runs; ++i) {
    const insert = i % 2 === 0;
    pending = next(uri(edited));
    const sent = now();
    await connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: uri(edited), version: ++version },
      contentChanges: [{ range: { start: { line: 0, character: 0 }, end: { line: 0, character: insert ? 0 : 1 } }, text: insert ? 'x' : '' }],
    });
    editTimes.push((await pending) - sent);
  }

  // Fifty files call a macro nobody defines yet; one more file defines it, then drops it.
  const callers = files.filter((f) => `scenario/${f}` !== edited).slice(0, 50).map((f) => `scenario/${f}`);
  const versions = new Map();
  for (const file of callers) {
    const body = fs.readFileSync(path.join(project, file), 'utf8');
    pending = next(uri(file));
    await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
      { textDocument: { uri: uri(file), languageId: 'tyranoscript', version: 1, text: body } });
    await pending;
    pending = next(uri(file));
    await connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: uri(file), version: 2 },
      contentChanges: [{ range: { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } }, text: '[bench_macro]\n' }],
    });
    await pending;
    versions.set(file, 2);
  }
  const macroTimes = [];
  for (let i = 0; i < Math.min(runs, 11); ++i) {
    const define = i % 2 === 0;
    const all = Promise.all(callers.map((file) => next(uri(file))));
    pending = next(uri(edited));
    const sent = now();
    await connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: uri(edited), version: ++version },
      contentChanges: [{ range: { start: { line: 0, character: 0 }, end: { line: define ? 0 : 1, character: 0 } },
        text: define ? '[macro name="bench_macro"][endmacro]\n' : '' }],
    });
    const times = await all;
    await pending;
    macroTimes.push(Math.max(...times) - sent);
  }

  // An image added on disk and removed again, as the editor's file watcher reports it; the time
  // runs until a request sent right after is answered (the server has re-published by then).
  const probe = path.join(project, 'bgimage', 'orvane_bench_probe.png');
  const assetTimes = [];
  for (let i = 0; i < 4; ++i) {
    const add = i % 2 === 0;
    if (add) fs.writeFileSync(probe, 'png'); else fs.rmSync(probe, { force: true });
    const sent = now();
    await connection.sendNotification(protocol.DidChangeWatchedFilesNotification.type,
      { changes: [{ uri: pathToFileURL(probe).href, type: add ? 1 : 3 }] });
    await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: uri(edited) } });
    assetTimes.push(now() - sent);
  }
  fs.rmSync(probe, { force: true });

  await connection.sendRequest(protocol.ShutdownRequest.type);
  await connection.sendNotification(protocol.ExitNotification.type);
  await new Promise((resolve) => child.on('exit', resolve));
  const peak = /Maximum resident set size \(kbytes\): (\d+)/.exec(fs.readFileSync(memoryFile, 'utf8'));
  console.log(`project            ${project} (${files.length} files in scenario)`);
  console.log(`first diagnostics  ${first.toFixed(0)} ms for ${firstCount} files`);
  console.log(`one-character edit median ${median(editTimes).toFixed(1)} ms (min ${Math.min(...editTimes).toFixed(1)}, max ${Math.max(...editTimes).toFixed(1)}, ${editTimes.length} edits)`);
  console.log(`macro for 50 files median ${median(macroTimes).toFixed(1)} ms (min ${Math.min(...macroTimes).toFixed(1)}, max ${Math.max(...macroTimes).toFixed(1)}, ${macroTimes.length} edits)`);
  console.log(`asset added/removed median ${median(assetTimes).toFixed(0)} ms (${assetTimes.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`peak memory        ${peak ? (Number(peak[1]) / 1024).toFixed(0) : '?'} MB`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
