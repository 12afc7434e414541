// orvane-lsp end to end: the real server, a real LSP client library, a fixture project copied
// to a temporary folder.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { Client, copyFixture, serverBinary } = require('./lsp_client');

const has = (rule) => (list) => list.some((d) => d.code === rule);
const lacks = (rule) => (list) => !list.some((d) => d.code === rule);
const onLine = (list, line) => list.filter((d) => d.range.start.line === line);

test('diagnostics, edits, macros in other files, assets on disk', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  const init = await client.initialize();
  assert.equal(init.capabilities.textDocumentSync.change, 2);
  assert.equal(init.capabilities.positionEncoding, 'utf-16');

  // Every file of the project right after initialized, opened or not.
  const first = await client.diagnosticsOf('scenario/first.ks');
  const second = await client.diagnosticsOf('scenario/second.ks');
  const greet = onLine(first, 4);
  assert.deepEqual(greet.map((d) => [d.code, d.severity, d.source, d.range.start.character, d.range.end.character]),
    [['unknown-tag', 1, 'orvane', 0, 7]]);
  assert.match(greet[0].message, /^未定義のタグ: greet/);
  assert.deepEqual(onLine(first, 5).map((d) => d.code), ['missing-attribute']);
  assert.deepEqual(onLine(first, 2).map((d) => [d.code, d.severity]), [['missing-image', 2]]);
  assert.deepEqual(onLine(second, 4).map((d) => d.code), ['missing-label']);
  assert.deepEqual(onLine(second, 2), [], 'Room.jpg exists as written');

  // An edit that fixes a finding, then one that creates one.
  await client.open('scenario/first.ks');
  await client.edit('scenario/first.ks', { line: 5, character: 7 }, { line: 5, character: 7 }, ' storage="click.ogg"');
  await client.diagnosticsOf('scenario/first.ks', lacks('missing-attribute'));
  await client.edit('scenario/first.ks', { line: 7, character: 0 }, { line: 7, character: 0 }, '[jump target="*gone"]\n');
  const created = await client.diagnosticsOf('scenario/first.ks', has('missing-label'));
  assert.deepEqual(onLine(created, 7).map((d) => d.code), ['missing-label']);

  // A macro defined in another file clears the unknown tag here.
  await client.open('scenario/second.ks');
  await client.edit('scenario/second.ks', { line: 0, character: 0 }, { line: 0, character: 0 },
    '[macro name="greet"]\n[endmacro]\n');
  await client.diagnosticsOf('scenario/first.ks', lacks('unknown-tag'));
  // A label renamed there breaks the jump here; renamed back, it is whole again.
  await client.edit('scenario/second.ks', { line: 3, character: 7 }, { line: 3, character: 7 }, '_old');
  const broken = await client.diagnosticsOf('scenario/first.ks', (list) => onLine(list, 3).length === 1);
  assert.equal(onLine(broken, 3)[0].code, 'missing-label');
  await client.edit('scenario/second.ks', { line: 3, character: 7 }, { line: 3, character: 11 }, '');
  await client.diagnosticsOf('scenario/first.ks', (list) => onLine(list, 3).length === 0);

  // An asset created on disk, announced as the editor's file watcher does.
  const door = (list) => list.some((d) => d.code === 'missing-image' && d.message.includes('door.png'));
  assert.ok(door(client.diagnostics.get(client.fileUri('scenario/first.ks'))));
  fs.mkdirSync(path.join(workspace, 'fgimage'), { recursive: true });
  fs.writeFileSync(path.join(workspace, 'fgimage', 'door.png'), 'png');
  await client.connection.sendNotification('workspace/didChangeWatchedFiles', {
    changes: [{ uri: client.fileUri('fgimage/door.png'), type: 1 }],
  });
  await client.diagnosticsOf('scenario/first.ks', (list) => !door(list));

  // Closing a file goes back to its text on disk: the unknown tag is there again.
  await client.connection.sendNotification('textDocument/didClose', { textDocument: { uri: client.fileUri('scenario/second.ks') } });
  await client.diagnosticsOf('scenario/first.ks', has('unknown-tag'));

  assert.ok(client.registrations.some((r) => r.method === 'workspace/didChangeWatchedFiles'));
  assert.equal(await client.shutdown(), 0);
  assert.deepEqual(fs.readdirSync(workspace).filter((name) => /report|log/i.test(name)), [], 'nothing written into the project');
});

test('UTF-8 positions when the client offers them', async () => {
  const workspace = copyFixture('fixture');
  fs.writeFileSync(path.join(workspace, 'scenario', 'second.ks'), '「あ」[unknowntag]\n');
  const client = new Client(workspace);
  const init = await client.initialize({ general: { positionEncodings: ['utf-8', 'utf-16'] } });
  assert.equal(init.capabilities.positionEncoding, 'utf-8');
  const list = await client.diagnosticsOf('scenario/second.ks');
  assert.deepEqual([list[0].range.start.character, list[0].range.end.character], [9, 21]);
  assert.equal(await client.shutdown(), 0);
});

test('protocol errors', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  await assert.rejects(client.connection.sendRequest('textDocument/hover', {}), (e) => e.code === -32002);
  await client.initialize();
  await assert.rejects(client.connection.sendRequest('orvane/noSuchMethod', {}), (e) => e.code === -32601);
  // Broken framing and broken JSON are skipped; the server goes on answering.
  client.process.stdin.write('Content-Length: 5\r\n\r\n{"a":');
  client.process.stdin.write('Content-Length: x\r\n\r\n');
  client.process.stdin.write('garbage without headers\r\n\r\n');
  await assert.rejects(client.connection.sendRequest('orvane/stillThere', {}), (e) => e.code === -32601);
  assert.match(client.stderr + '', /malformed JSON|Content-Length/);
  assert.equal(await client.shutdown(), 0);
});

test('exit without shutdown ends with 1', async () => {
  const client = new Client(copyFixture('fixture'));
  await client.initialize();
  await client.connection.sendNotification('exit');
  assert.equal(await client.exited, 1);
});

test('a folder without scenario gets one message', async () => {
  const empty = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'orvane-empty-'));
  const client = new Client(empty);
  await client.initialize();
  const messages = await client.until(() => client.messages.length > 0 && client.messages, 'showMessage');
  assert.equal(messages.length, 1);
  assert.match(messages[0].message, /scenario/);
  assert.equal(await client.shutdown(), 0);
});

test('a data folder holding scenario is the project', async () => {
  const outer = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'orvane-outer-'));
  fs.cpSync(path.join(__dirname, 'fixture'), path.join(outer, 'data'), { recursive: true });
  const client = new Client(outer);
  await client.initialize();
  const list = await client.diagnosticsOf('data/scenario/first.ks');
  assert.ok(has('unknown-tag')(list));
  // The editor's output for the server names the folder checked, as orvane-scan prints it.
  assert.ok(client.stderr.includes(`解析するフォルダ: ${path.join(outer, 'data')}\n`), client.stderr);
  assert.equal(await client.shutdown(), 0);
});

test('a client without a file watcher: saving a .ks file lists the folders again', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  await client.initialize({ workspace: {} });
  const door = (list) => list.some((d) => d.code === 'missing-image' && d.message.includes('door.png'));
  await client.diagnosticsOf('scenario/first.ks', door);
  assert.deepEqual(client.registrations, [], 'no watcher was asked for');
  // Made outside the editor: an image, and a scenario file with a tag nobody knows.
  fs.mkdirSync(path.join(workspace, 'fgimage'));
  fs.writeFileSync(path.join(workspace, 'fgimage', 'door.png'), 'png');
  fs.writeFileSync(path.join(workspace, 'scenario', 'third.ks'), '[nosuchtag]\n');
  await client.open('scenario/first.ks');
  await client.connection.sendNotification('textDocument/didSave', { textDocument: { uri: client.fileUri('scenario/first.ks') } });
  await client.diagnosticsOf('scenario/first.ks', (list) => !door(list));
  await client.diagnosticsOf('scenario/third.ks', has('unknown-tag'));
  assert.equal(await client.shutdown(), 0);
});

test('command line: the version, help in both languages, an unknown option', () => {
  const cases = [
    [['--version'], 0, new RegExp(`^orvane-lsp ${process.env.ORVANE_VERSION.replace('.', '\\.')}\n$`)],
    [['--help'], 0, /^使い方: orvane-lsp[\s\S]*--version +バージョンを表示します。[\s\S]*\nUsage: orvane-lsp[\s\S]*--version +Prints the version\./],
    [['--bogus'], 2, /不明なオプションです: --bogus/],
    [['--stdio', '--verbose'], 2, /不明なオプションです: --verbose/],
  ];
  for (const [args, status, text] of cases) {
    const run = spawnSync(serverBinary, args, { input: '', encoding: 'utf8' });
    assert.equal(run.status, status, args.join(' '));
    assert.match(run.stdout + run.stderr, text, args.join(' '));
  }
  // --stdio is what some clients pass: the server then speaks as without it.
  const stdio = spawnSync(serverBinary, ['--stdio', '--clientProcessId=1'], { input: '', encoding: 'utf8' });
  assert.equal(stdio.status, 1, 'end of input without shutdown');
});

test('definition, references, symbols, hover, completion, quick fixes, silencing', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  await client.initialize();
  await client.diagnosticsOf('scenario/first.ks');
  const at = (file, line, character) => ({ textDocument: { uri: client.fileUri(file) }, position: { line, character } });
  const request = (method, params) => client.connection.sendRequest(method, params);
  const where = (location) => [path.relative(workspace, new URL(location.uri).pathname), location.range.start.line,
    location.range.start.character, location.range.end.character];

  // Definition: a label, a scenario file, a macro, an asset.
  const cases = [
    [at('scenario/first.ks', 3, 36), ['scenario/second.ks', 1, 1, 7]],
    [at('scenario/first.ks', 3, 17), ['scenario/second.ks', 0, 0, 0]],
    [at('scenario/second.ks', 6, 3), ['scenario/system.ks', 1, 13, 19]],
    [at('scenario/second.ks', 2, 15), ['bgimage/Room.jpg', 0, 0, 0]],
  ];
  for (const [params, expected] of cases) {
    assert.deepEqual(where(await request('textDocument/definition', params)), expected, JSON.stringify(params.position));
  }

  // References of a label (every jump to it) and of a macro (every call).
  const labelRefs = await request('textDocument/references', { ...at('scenario/second.ks', 1, 2), context: { includeDeclaration: false } });
  assert.deepEqual(labelRefs.map(where), [['scenario/first.ks', 3, 0, 43]]);
  const macroRefs = await request('textDocument/references', { ...at('scenario/second.ks', 6, 3), context: { includeDeclaration: true } });
  assert.deepEqual(macroRefs.map(where).sort(), [['scenario/second.ks', 6, 1, 7], ['scenario/system.ks', 1, 13, 19]]);

  const symbols = await request('textDocument/documentSymbol', { textDocument: { uri: client.fileUri('scenario/second.ks') } });
  assert.deepEqual(symbols.map((s) => s.name), ['*middle']);

  const hoverMacro = await request('textDocument/hover', at('scenario/second.ks', 6, 3));
  assert.match(hoverMacro.contents.value, /マクロ.*scenario\/system\.ks 行 2/);
  const hoverFile = await request('textDocument/hover', at('scenario/first.ks', 2, 15));
  assert.match(hoverFile.contents.value, /bgimage\/room\.jpg[\s\S]*見つかりません/);

  // Completion: tag names, files from the folder the engine reads, labels of the storage file.
  const labels = (items) => items.map((i) => i.label);
  const tagNames = labels(await request('textDocument/completion', at('scenario/first.ks', 1, 1)));
  assert.ok(tagNames.includes('cm') && tagNames.includes('greet2') && tagNames.includes('jump'));
  assert.deepEqual(labels(await request('textDocument/completion', at('scenario/first.ks', 2, 13))), ['Room.jpg']);
  assert.deepEqual(labels(await request('textDocument/completion', at('scenario/first.ks', 3, 34))), ['*middle']);
  const attributeNames = labels(await request('textDocument/completion', at('scenario/first.ks', 2, 4)));
  assert.ok(attributeNames.includes('storage'), attributeNames.join());

  // Quick fixes, applied as an editor applies them.
  await client.open('scenario/first.ks');
  const text = () => fs.readFileSync(path.join(workspace, 'scenario/first.ks'), 'utf8');
  const actionsOn = (line) => request('textDocument/codeAction', {
    textDocument: { uri: client.fileUri('scenario/first.ks') },
    range: { start: { line, character: 0 }, end: { line, character: 0 } },
    context: { diagnostics: client.diagnostics.get(client.fileUri('scenario/first.ks')).filter((d) => d.range.start.line === line) },
  });
  const apply = async (action) => {
    const [edit] = action.edit.changes[client.fileUri('scenario/first.ks')];
    await client.edit('scenario/first.ks', edit.range.start, edit.range.end, edit.newText);
  };
  const [imageFix] = await actionsOn(2);
  assert.equal(imageFix.title, '「Room.jpg」に置き換える');
  await apply(imageFix);
  await client.diagnosticsOf('scenario/first.ks', (list) => onLine(list, 2).length === 0);
  const [tagFix] = await actionsOn(4);
  assert.equal(tagFix.title, '[greet2] に置き換える');
  await apply(tagFix);
  await client.diagnosticsOf('scenario/first.ks', lacks('unknown-tag'));
  assert.ok(text().includes('[greet]'), 'the server never writes the file');

  // A comment line silences the next line's findings (of the rules it names).
  await client.open('scenario/second.ks');
  await client.edit('scenario/second.ks', { line: 4, character: 0 }, { line: 4, character: 0 }, '; orvane-disable-next-line unknown-tag\n');
  const kept = await client.diagnosticsOf('scenario/second.ks', (list) => onLine(list, 5).length === 1);
  assert.deepEqual(onLine(kept, 5).map((d) => d.code), ['missing-label']);
  await client.edit('scenario/second.ks', { line: 4, character: 27 }, { line: 4, character: 38 }, 'missing-label');
  await client.diagnosticsOf('scenario/second.ks', lacks('missing-label'));
  assert.equal(await client.shutdown(), 0);
});

test('files on disk: a new file opened before the watcher reports it, a changed file re-read', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  await client.initialize();
  await client.diagnosticsOf('scenario/second.ks');
  // The editor makes the file, opens it and types, and only then does its watcher report it.
  fs.writeFileSync(path.join(workspace, 'scenario/third.ks'), '');
  await client.connection.sendNotification('textDocument/didOpen', {
    textDocument: { uri: client.fileUri('scenario/third.ks'), languageId: 'tyranoscript', version: 1, text: '' },
  });
  client.versions.set('scenario/third.ks', 1);
  await client.edit('scenario/third.ks', { line: 0, character: 0 }, { line: 0, character: 0 }, '[nosuchtag]\n');
  await client.connection.sendNotification('workspace/didChangeWatchedFiles', {
    changes: [{ uri: client.fileUri('scenario/third.ks'), type: 1 }],
  });
  // Nothing leads to the new file either: the story map says so once it is drawn again.
  const third = await client.diagnosticsOf('scenario/third.ks', (list) => has('unknown-tag')(list) && has('unreachable-file')(list));
  assert.deepEqual(onLine(third, 0).map((d) => d.code), ['unknown-tag', 'unreachable-file']);
  // A scenario file changed on disk while closed is read again.
  fs.appendFileSync(path.join(workspace, 'scenario/second.ks'), '[othertag]\n');
  await client.connection.sendNotification('workspace/didChangeWatchedFiles', {
    changes: [{ uri: client.fileUri('scenario/second.ks'), type: 2 }],
  });
  await client.diagnosticsOf('scenario/second.ks', (list) => onLine(list, 7).length === 1);
  assert.equal(await client.shutdown(), 0);
});

test('plugin tags: completion, hover and definition name the script; "@" lines complete tag names', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  await client.initialize();
  await client.diagnosticsOf('scenario/first.ks');
  await client.open('scenario/first.ks');
  await client.edit('scenario/first.ks', { line: 1, character: 0 }, { line: 1, character: 0 }, '[shake_more]\n@sh\n');
  const list = await client.diagnosticsOf('scenario/first.ks', (l) => onLine(l, 2).some((d) => d.code === 'unknown-tag'));
  assert.deepEqual(onLine(list, 1), [], 'a plugin tag is known');
  const at = (line, character) => ({ textDocument: { uri: client.fileUri('scenario/first.ks') }, position: { line, character } });
  const hover = await client.connection.sendRequest('textDocument/hover', at(1, 3));
  assert.match(hover.contents.value, /プラグインのタグ（others\/js\/shake\.js/);
  const definition = await client.connection.sendRequest('textDocument/definition', at(1, 3));
  assert.ok(definition.uri.endsWith('/others/js/shake.js'));
  const items = await client.connection.sendRequest('textDocument/completion', at(2, 3));
  const plugin = items.find((i) => i.label === 'shake_more');
  assert.equal(plugin.detail, 'プラグインのタグ');
  assert.deepEqual(plugin.textEdit.range, { start: { line: 2, character: 1 }, end: { line: 2, character: 3 } });
  assert.equal(await client.shutdown(), 0);
});

test('attributes: completion after a tag name, signature help, the unknown-attribute quick fix', async () => {
  const workspace = copyFixture('fixture');
  fs.writeFileSync(path.join(workspace, 'scenario', 'second.ks'), '[bg \n[bg storag="Room.jpg"]\n');
  const client = new Client(workspace);
  const init = await client.initialize();
  assert.deepEqual(init.capabilities.signatureHelpProvider.triggerCharacters, [' ']);
  const uri = client.fileUri('scenario/second.ks');
  const at = (line, character) => ({ textDocument: { uri }, position: { line, character } });
  const request = (method, params) => client.connection.sendRequest(method, params);
  const list = await client.diagnosticsOf('scenario/second.ks', has('unknown-attribute'));
  const warning = onLine(list, 1).find((d) => d.code === 'unknown-attribute');
  assert.deepEqual([warning.severity, warning.range.start.character, warning.range.end.character], [2, 4, 10]);
  await client.open('scenario/second.ks');

  const items = await request('textDocument/completion', at(0, 4));
  const names = items.map((i) => i.label);
  for (const name of ['storage', 'method', 'wait', 'time', 'cross', 'position', 'cond']) assert.ok(names.includes(name), name);
  assert.equal(items.find((i) => i.label === 'time').detail, '数値・既定値 3000');

  const help = await request('textDocument/signatureHelp',
    { ...at(0, 4), context: { triggerKind: 2, triggerCharacter: ' ', isRetrigger: false } });
  const [signature] = help.signatures;
  assert.match(signature.label, /^\[bg storage method wait time .* cond\]$/);
  const [start, end] = signature.parameters[help.activeParameter].label;
  assert.equal(signature.label.slice(start, end), 'storage');

  const actions = await request('textDocument/codeAction', {
    textDocument: { uri },
    range: { start: { line: 1, character: 0 }, end: { line: 1, character: 0 } },
    context: { diagnostics: [warning] },
  });
  const fix = actions.find((a) => a.diagnostics[0].code === 'unknown-attribute');
  assert.equal(fix.title, '属性名「storag」を「storage」に直す');
  const [edit] = fix.edit.changes[uri];
  await client.edit('scenario/second.ks', edit.range.start, edit.range.end, edit.newText);
  await client.diagnosticsOf('scenario/second.ks', lacks('unknown-attribute'));
  assert.equal(await client.shutdown(), 0);
});

test('rename across files, prepareRename, variables, semantic tokens', async () => {
  const workspace = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'orvane-lsp-rename-'));
  const files = {
    'scenario/first.ks': '*start\n[eval exp="f.score = 0"]\n[jump storage="second.ks" target="*middle"]\n',
    'scenario/second.ks': '*middle\n[if exp="f.score > 1"]\n[greet]\n[endif]\n[jump target="*middle"]\n',
    'scenario/system.ks': '[macro name="greet"]\n[emb exp="f.score"]\n[endmacro]\n',
    'others/js/count.js': 'TYRANO.kag.stat.f.score += 1;\n',
  };
  for (const [name, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(workspace, name)), { recursive: true });
    fs.writeFileSync(path.join(workspace, name), text);
  }
  const client = new Client(workspace);
  const init = await client.initialize();
  assert.deepEqual(init.capabilities.renameProvider, { prepareProvider: true });
  const legend = init.capabilities.semanticTokensProvider.legend;
  assert.deepEqual(legend.tokenTypes, ['keyword', 'macro', 'property', 'string', 'label', 'variable', 'parameter', 'comment']);
  await client.diagnosticsOf('scenario/first.ks');
  const at = (file, line, character) => ({ textDocument: { uri: client.fileUri(file) }, position: { line, character } });
  const request = (method, params) => client.connection.sendRequest(method, params);
  // An editor applies a workspace edit file by file, each file's edits from the back.
  const apply = (edit) => {
    const texts = {};
    for (const [uri, edits] of Object.entries(edit.changes)) {
      const file = path.relative(workspace, new URL(uri).pathname);
      const lines = (texts[file] ?? fs.readFileSync(path.join(workspace, file), 'utf8')).split('\n');
      for (const e of [...edits].sort((a, b) => b.range.start.line - a.range.start.line || b.range.start.character - a.range.start.character)) {
        assert.equal(e.range.start.line, e.range.end.line);
        const line = lines[e.range.start.line];
        lines[e.range.start.line] = line.slice(0, e.range.start.character) + e.newText + line.slice(e.range.end.character);
      }
      texts[file] = lines.join('\n');
    }
    return texts;
  };

  // A label: its definition and every jump to it, in both files, as one edit.
  const prepared = await request('textDocument/prepareRename', at('scenario/second.ks', 0, 3));
  assert.deepEqual(prepared, { range: { start: { line: 0, character: 1 }, end: { line: 0, character: 7 } }, placeholder: 'middle' });
  const label = apply(await request('textDocument/rename', { ...at('scenario/second.ks', 0, 3), newName: 'center' }));
  assert.deepEqual(label, {
    'scenario/first.ks': '*start\n[eval exp="f.score = 0"]\n[jump storage="second.ks" target="*center"]\n',
    'scenario/second.ks': '*center\n[if exp="f.score > 1"]\n[greet]\n[endif]\n[jump target="*center"]\n',
  });
  // A variable: every use in the scenario files and the script file.
  const variable = apply(await request('textDocument/rename', { ...at('scenario/first.ks', 1, 14), newName: 'points' }));
  assert.deepEqual(Object.keys(variable).sort(), ['others/js/count.js', 'scenario/first.ks', 'scenario/second.ks', 'scenario/system.ks']);
  assert.equal(variable['others/js/count.js'], 'TYRANO.kag.stat.f.points += 1;\n');
  assert.equal(variable['scenario/system.ks'], '[macro name="greet"]\n[emb exp="f.points"]\n[endmacro]\n');
  // A macro: its definition and its calls.
  const macro = apply(await request('textDocument/rename', { ...at('scenario/second.ks', 2, 2), newName: 'hello' }));
  assert.deepEqual(macro, {
    'scenario/second.ks': '*middle\n[if exp="f.score > 1"]\n[hello]\n[endif]\n[jump target="*middle"]\n',
    'scenario/system.ks': '[macro name="hello"]\n[emb exp="f.score"]\n[endmacro]\n',
  });
  // A name the engine would not take is refused with the reason.
  await assert.rejects(request('textDocument/rename', { ...at('scenario/second.ks', 2, 2), newName: 'jump' }),
    (e) => e.code === -32803 && /エンジンのタグ/.test(e.message));
  assert.equal(await request('textDocument/prepareRename', at('scenario/second.ks', 3, 2)), null);

  // References and hover of a variable.
  const refs = await request('textDocument/references', { ...at('scenario/second.ks', 1, 12), context: { includeDeclaration: true } });
  assert.deepEqual(refs.map((r) => path.relative(workspace, new URL(r.uri).pathname)).sort(),
    ['others/js/count.js', 'scenario/first.ks', 'scenario/second.ks', 'scenario/system.ks']);
  const hover = await request('textDocument/hover', at('scenario/second.ks', 1, 12));
  assert.match(hover.contents.value, /値を設定している場所: 2 件[\s\S]*読んでいる場所: 3 件/);

  // Semantic tokens, decoded from the protocol's relative numbers.
  const { data } = await request('textDocument/semanticTokens/full', { textDocument: { uri: client.fileUri('scenario/second.ks') } });
  const text = fs.readFileSync(path.join(workspace, 'scenario/second.ks'), 'utf8').split('\n');
  const tokens = [];
  for (let i = 0, line = 0, start = 0; i < data.length; i += 5) {
    line += data[i];
    start = data[i] === 0 ? start + data[i + 1] : data[i + 1];
    tokens.push(`${line} ${legend.tokenTypes[data[i + 3]]} ${text[line].slice(start, start + data[i + 2])}`);
  }
  assert.deepEqual(tokens, [
    '0 label middle', '1 keyword if', '1 property exp', '1 variable f.score', '1 string  > 1', '2 macro greet',
    '3 keyword endif', '4 keyword jump', '4 property target', '4 label *middle',
  ]);
  assert.equal(await client.shutdown(), 0);
});

test('the story map: orvane/storyMap node by node, its picture, its findings as warnings, "参照 N" above each label', async () => {
  const workspace = copyFixture('fixture');
  const client = new Client(workspace);
  const init = await client.initialize();
  assert.deepEqual(init.capabilities.codeLensProvider, { resolveProvider: false });
  const request = (method, params) => client.connection.sendRequest(method, params);
  // Nothing leads to system.ks: an advisory warning on its first line that is not a comment.
  const system = await client.diagnosticsOf('scenario/system.ks', has('unreachable-file'));
  assert.deepEqual(system.filter((d) => d.code === 'unreachable-file').map((d) => [d.severity, d.range.start.line, d.message]),
    [[2, 1, 'どの経路からも到達しないシナリオファイル: scenario/system.ks']]);

  const map = await request('orvane/storyMap', {});
  const nodes = map.nodes.map((n) => [n.file, n.label, n.line, n.reachable, n.entry]).sort();
  assert.deepEqual(nodes, [
    ['scenario/first.ks', '', 1, true, true],
    ['scenario/first.ks', 'start', 1, true, false],
    ['scenario/second.ks', '', 1, false, false],
    ['scenario/second.ks', 'middle', 2, true, false],
    ['scenario/system.ks', '', 1, false, false],
  ]);
  const jumps = map.edges.filter((e) => e.kind === 'jump').map((e) => [e.from, e.to, e.line, e.conditional]).sort();
  assert.deepEqual(jumps, [
    [['scenario/first.ks', 'start'], ['scenario/second.ks', 'middle'], 4, false],
    [['scenario/second.ks', 'middle'], ['scenario/first.ks', 'start'], 4, false],
  ]);
  assert.deepEqual(map.findings, [{ rule: 'unreachable-file', file: 'scenario/system.ks', line: 2, label: '' }]);

  // The picture names every node by its id, with where it stands; one file's picture holds its own.
  const picture = await request('orvane/storyMapSvg', {});
  assert.match(picture.svg, /^<\?xml[\s\S]*<svg[\s\S]*<\/svg>\s*$/);
  assert.equal(picture.byFile, false);
  assert.equal(picture.nodes.length, 5);
  for (const node of picture.nodes) assert.ok(picture.svg.includes(`id="${node.id}"`), node.id);
  const middle = picture.nodes.find((n) => n.id === 'node:scenario/second.ks#middle');
  assert.deepEqual([middle.uri, middle.line], [client.fileUri('scenario/second.ks'), 1]);
  const second = await request('orvane/storyMapSvg', { file: 'scenario/second.ks' });
  assert.deepEqual(second.nodes.map((n) => n.id).sort(), ['node:scenario/second.ks#', 'node:scenario/second.ks#middle']);
  assert.ok(!second.svg.includes('id="node:scenario/first.ks#start"'));
  await assert.rejects(request('orvane/storyMapSvg', { file: 'scenario/none.ks' }), /none\.ks/);

  // "参照 N" above each label: the jumps, calls and choices that reach it, listed by its command.
  const lenses = async (file) => request('textDocument/codeLens', { textDocument: { uri: client.fileUri(file) } });
  const [middleLens] = await lenses('scenario/second.ks');
  assert.deepEqual(middleLens.range, { start: { line: 1, character: 1 }, end: { line: 1, character: 7 } });
  assert.equal(middleLens.command.title, '参照 1');
  assert.equal(middleLens.command.command, 'orvane.showReferences');
  const [uri, position, locations] = middleLens.command.arguments;
  assert.deepEqual([uri, position], [client.fileUri('scenario/second.ks'), { line: 1, character: 1 }]);
  assert.deepEqual(locations.map((l) => [l.uri, l.range.start.line]), [[client.fileUri('scenario/first.ks'), 3]]);
  // A choice reaches a label as a jump does; the count follows the editor's text.
  await client.open('scenario/second.ks');
  await client.edit('scenario/second.ks', { line: 5, character: 0 }, { line: 5, character: 0 },
    '[link target="*middle"]はい[endlink]\n');
  await client.diagnosticsOf('scenario/second.ks');
  assert.equal((await lenses('scenario/second.ks'))[0].command.title, '参照 2');
  assert.deepEqual((await lenses('scenario/system.ks')), [], 'no label, no lens');

  // A comment silences the map's finding as it silences any other.
  await client.open('scenario/system.ks');
  await client.edit('scenario/system.ks', { line: 0, character: 0 }, { line: 0, character: 4 },
    '; orvane-disable-next-line unreachable-file');
  await client.diagnosticsOf('scenario/system.ks', lacks('unreachable-file'));
  // A file saved with a call of it: the map is drawn again from the files as saved.
  fs.appendFileSync(path.join(workspace, 'scenario/first.ks'), '[call storage="system.ks"]\n');
  await client.connection.sendNotification('textDocument/didSave', { textDocument: { uri: client.fileUri('scenario/first.ks') } });
  const again = await request('orvane/storyMap', {});
  assert.ok(again.nodes.find((n) => n.file === 'scenario/system.ks').reachable);
  assert.deepEqual(again.findings, []);
  assert.equal(await client.shutdown(), 0);
});
