// Hours of editing, compressed: orvane-lsp under random edits for a while, through the real LSP
// client library, on a generated project (or one given).
//
//   latency     one edit (didChange) → that file's new diagnostics: percentiles over every edit
//   resident    the server's resident size (VmRSS) sampled through the run: it should level off
//   differences at every check point the diagnostics of every file are compared with those of
//               a fresh server started on a copy of the project that holds the editor's texts
//               on disk; the count of files that differ (should be 0)
//
// The edits insert, delete and replace lines: macros (also defined twice in one text), labels,
// jumps, calls of known and unknown tags, file references, lone CRs and CR LF line ends, text.
// Seeded, so a run can be repeated.
//
// Usage: node bench/lsp/lsp_soak.js [PROJECT] [--minutes M] [--seed S] [--server PATH]
//          [--pause-ms P] [--checks N] [--open K] [--preset NAME]
//   without PROJECT a project of the preset (default medium) is generated
//   (../shared/tools/gen_project.py, or ORVANE_GEN_PROJECT) into a temporary folder
'use strict';
const { spawn, execFileSync } = require('node:child_process');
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
const positional = args.filter((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--')));
const minutes = Number(option('--minutes', '10'));
const seed = Number(option('--seed', '1'));
const pauseMs = Number(option('--pause-ms', '20'));
const checks = Number(option('--checks', '10'));
const openLimit = Number(option('--open', '6'));
const preset = option('--preset', 'medium');
const serverPath = option('--server', path.join(__dirname, '../../build/src/lsp/orvane-lsp'));

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-lsp-soak-'));
let project = positional[0] ? path.resolve(positional[0]) : '';
if (!project) {
  project = path.join(scratch, 'project');
  const generator = process.env.ORVANE_GEN_PROJECT || path.join(__dirname, '../../../shared/tools/gen_project.py');
  execFileSync('python3', [generator, project, '--preset', preset, '--seed', String(seed)], { stdio: 'ignore' });
}
if (!fs.existsSync(path.join(project, 'scenario'))) {
  console.error(`no scenario folder in ${project}`);
  process.exit(2);
}

// xorshift32: the same edits for the same seed on any machine.
let state = (seed >>> 0) || 1;
const random = () => {
  state ^= state << 13;
  state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5;
  state >>>= 0;
  return state / 4294967296;
};
const pick = (list) => list[Math.floor(random() * list.length)];

const pieces = [
  '[macro name="soak"]\n[endmacro]\n',
  '[macro name="soak"]\n[endmacro]\n[macro name="soak"]\n[endmacro]\n',
  '[macro name="soak2"]\n[cm]\n[endmacro]\n',
  '[soak]\n',
  '[soak2]\n',
  '*soak_label\n',
  '[jump target="*soak_label"]\n',
  '[jump storage="nowhere.ks" target="*x"]\n',
  '[nosuchtag]\n',
  '[bg storage="missing_room.jpg"]\n',
  'x\r[soak]\n',
  '[p]\r\n',
  '「こんにちは」[l][r]\n',
  '; orvane-disable-next-line\n',
];

// The protocol's lines of a text (CR, LF and CR LF end a line), with where each starts.
function lineStarts(text) {
  const starts = [0];
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '\n' || (text[i] === '\r' && text[i + 1] !== '\n')) starts.push(i + 1);
  }
  return starts;
}

function listKs(root) {
  const found = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.name.toLowerCase().endsWith('.ks')) found.push(path.relative(root, full).split(path.sep).join('/'));
    }
  };
  walk(path.join(root, 'scenario'));
  return found.sort();
}

const percentile = (sorted, p) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))] : NaN;
const now = () => Number(process.hrtime.bigint()) / 1e6;

function residentKb(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
  } catch {
    return NaN;
  }
}

// One server and what it published last per URI.
function startServer(root) {
  const child = spawn(serverPath, [], { stdio: ['pipe', 'pipe', 'ignore'] });
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  const diagnostics = new Map();
  const waiting = new Map();
  connection.onNotification(protocol.PublishDiagnosticsNotification.type, (params) => {
    diagnostics.set(params.uri, params.diagnostics);
    const resolve = waiting.get(params.uri);
    if (resolve) {
      waiting.delete(params.uri);
      resolve(now());
    }
  });
  connection.onRequest(protocol.RegistrationRequest.type, () => null);
  connection.listen();
  const server = {
    child, connection, diagnostics, root,
    uri: (relative) => pathToFileURL(path.join(root, relative)).href,
    next: (u) => new Promise((resolve) => waiting.set(u, resolve)),
    async start() {
      await connection.sendRequest(protocol.InitializeRequest.type,
        { processId: process.pid, rootUri: pathToFileURL(root).href, capabilities: {} });
      await connection.sendNotification(protocol.InitializedNotification.type, {});
      // Answered once every file's first diagnostics are out: the server works in order.
      await connection.sendRequest('textDocument/documentSymbol', { textDocument: { uri: server.uri('scenario/none.ks') } });
    },
    async stop() {
      await connection.sendRequest(protocol.ShutdownRequest.type);
      await connection.sendNotification(protocol.ExitNotification.type);
      await new Promise((resolve) => child.on('exit', resolve));
      connection.dispose();
    },
  };
  return server;
}

const described = (list) => JSON.stringify((list || []).map((d) =>
  [d.range.start.line, d.range.start.character, d.range.end.line, d.range.end.character, d.code, d.severity, d.message]));

// Files whose diagnostics differ from a fresh server's on a copy holding the editor's texts.
async function differences(soaked, files, texts) {
  const copy = fs.mkdtempSync(path.join(scratch, 'fresh-'));
  fs.cpSync(project, copy, { recursive: true });
  for (const [relative, text] of texts) fs.writeFileSync(path.join(copy, relative), text);
  const fresh = startServer(copy);
  await fresh.start();
  // The soaked server answers after everything before the request is done.
  await soaked.connection.sendRequest('textDocument/documentSymbol', { textDocument: { uri: soaked.uri('scenario/none.ks') } });
  const differing = [];
  for (const relative of files) {
    if (described(soaked.diagnostics.get(soaked.uri(relative))) !== described(fresh.diagnostics.get(fresh.uri(relative)))) {
      differing.push(relative);
    }
  }
  await fresh.stop();
  fs.rmSync(copy, { recursive: true, force: true });
  return differing;
}

async function main() {
  const files = listKs(project);
  const texts = new Map();  // open files: relative -> the editor's text
  const versions = new Map();
  const server = startServer(project);
  const started = now();
  await server.start();
  console.log(`project ${project}: ${files.length} scenario files; first diagnostics in ${((now() - started) / 1000).toFixed(2)} s`);
  console.log(`seed ${seed}, ${minutes} min, pause ${pauseMs} ms between edits, up to ${openLimit} files open`);

  const latencies = [];
  const resident = [[0, residentKb(server.child.pid)]];
  const sampleEvery = minutes * 60000 / 20;
  const checkEvery = minutes * 60000 / checks;
  let nextSample = sampleEvery;
  let nextCheck = checkEvery;
  let differingChecks = 0;
  let differingFiles = 0;
  const soakStart = now();
  while (now() - soakStart < minutes * 60000) {
    // Open a file (closing one when too many are), or edit an open one.
    let relative;
    if (texts.size === 0 || (random() < 0.05)) {
      relative = pick(files);
      if (!texts.has(relative)) {
        if (texts.size >= openLimit) {
          const closing = pick([...texts.keys()]);
          texts.delete(closing);
          const published = server.next(server.uri(closing));
          await server.connection.sendNotification('textDocument/didClose', { textDocument: { uri: server.uri(closing) } });
          await published;
        }
        const text = fs.readFileSync(path.join(project, relative), 'utf8');
        texts.set(relative, text);
        versions.set(relative, 1);
        const published = server.next(server.uri(relative));
        await server.connection.sendNotification('textDocument/didOpen',
          { textDocument: { uri: server.uri(relative), languageId: 'tyranoscript', version: 1, text } });
        await published;
      }
    } else {
      relative = pick([...texts.keys()]);
    }
    const text = texts.get(relative);
    const starts = lineStarts(text);
    const line = Math.floor(random() * starts.length);
    const kind = random();
    let start = { line, character: 0 };
    let end = start;
    let inserted = pick(pieces);
    if (kind < 0.3 && starts.length > 1) {
      // Delete a few lines.
      const last = Math.min(starts.length - 1, line + 1 + Math.floor(random() * 3));
      end = { line: last, character: 0 };
      inserted = '';
    } else if (kind < 0.45) {
      // Type into the middle of a line.
      const lineEnd = line + 1 < starts.length ? starts[line + 1] - 1 : text.length;
      const character = Math.floor(random() * Math.max(1, lineEnd - starts[line]));
      start = end = { line, character };
      inserted = pick(['a', ' ', '[', ']', '"', '*', 'あ', '\r']);
    }
    const from = starts[start.line] + start.character;
    const to = starts[end.line] + end.character;
    // A character past a line end would land after a CR of CR LF; the server reads it as the
    // line's end, and so does this copy.
    const clamp = (offset, lineNumber) => {
      const lineEnd = lineNumber + 1 < starts.length ? starts[lineNumber + 1] : text.length;
      let contentEnd = lineEnd;
      while (contentEnd > starts[lineNumber] && (text[contentEnd - 1] === '\n' || text[contentEnd - 1] === '\r')) --contentEnd;
      return Math.min(offset, contentEnd);
    };
    const a = clamp(from, start.line);
    const b = end.line === start.line ? clamp(to, end.line) : to;
    texts.set(relative, text.slice(0, a) + inserted + text.slice(b));
    const version = versions.get(relative) + 1;
    versions.set(relative, version);
    const sent = now();
    const published = server.next(server.uri(relative));
    await server.connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: server.uri(relative), version },
      contentChanges: [{ range: { start, end }, text: inserted }],
    });
    latencies.push((await published) - sent);
    if (pauseMs > 0) await new Promise((resolve) => setTimeout(resolve, pauseMs));

    const elapsed = now() - soakStart;
    if (elapsed >= nextSample) {
      resident.push([elapsed / 60000, residentKb(server.child.pid)]);
      nextSample += sampleEvery;
    }
    if (elapsed >= nextCheck) {
      const differing = await differences(server, files, texts);
      if (differing.length) {
        ++differingChecks;
        differingFiles += differing.length;
        console.log(`  at ${(elapsed / 60000).toFixed(1)} min: ${differing.length} files differ: ${differing.slice(0, 5).join(', ')}`);
      }
      nextCheck += checkEvery;
    }
  }
  const differing = await differences(server, files, texts);
  differingFiles += differing.length;
  if (differing.length) ++differingChecks;
  resident.push([(now() - soakStart) / 60000, residentKb(server.child.pid)]);

  const sorted = [...latencies].sort((x, y) => x - y);
  console.log(`edits: ${latencies.length}; edit → diagnostics ms: p50 ${percentile(sorted, 50).toFixed(1)}, ` +
    `p90 ${percentile(sorted, 90).toFixed(1)}, p99 ${percentile(sorted, 99).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)}`);
  console.log('resident (min → MB): ' + resident.map(([m, kb]) => `${m.toFixed(1)}→${(kb / 1024).toFixed(0)}`).join('  '));
  console.log(`differences against a fresh server: ${differingFiles} files over ${checks + 1} checks ` +
    `(${differingChecks} checks with any)`);
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(differingFiles === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
