// The VS Code extension in editors/vscode: the .ks grammar as VS Code's TextMate engine reads it,
// the manifest and what vsce packs, and the extension's own logic around the language client.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const Module = require('node:module');
const { execFileSync } = require('node:child_process');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const extension = path.join(__dirname, '..', '..', 'editors', 'vscode');
const manifest = JSON.parse(fs.readFileSync(path.join(extension, 'package.json'), 'utf8'));

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      // The body's JavaScript is VS Code's own grammar, which only VS Code carries; an empty one
      // stands in for it, since here only the scope around the body counts.
      if (scopeName === 'source.js') {
        return textmate.parseRawGrammar(JSON.stringify({ scopeName, patterns: [] }), 'javascript.json');
      }
      if (scopeName !== 'source.tyranoscript') return null;
      const file = path.join(extension, manifest.contributes.grammars[0].path);
      return textmate.parseRawGrammar(fs.readFileSync(file, 'utf8'), file);
    },
  });
  return registry.loadGrammar('source.tyranoscript');
}

// Each line as [token text, its scopes].
function tokenize(grammar, text) {
  let state = textmate.INITIAL;
  return text.split('\n').map((line) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    return result.tokens.map((t) => [line.slice(t.startIndex, t.endIndex), t.scopes]);
  });
}

test('the grammar colours tags, attributes, values, labels, comments, @ lines and [iscript] bodies', async () => {
  const grammar = await loadGrammar();
  const lines = tokenize(grammar, [
    '*start|はじめに',
    '; a comment [not a tag]',
    '[playse storage="a.ogg" loop=true buf=\'1\']',
    '@jump storage=second.ks target=*next',
    'text [l][r]',
    '[iscript]',
    'f.count = 1; // [not a tag]',
    '[endscript]',
    '/* a block',
    '[still comment] */',
    '#speaker',
  ].join('\n'));
  // [line, text of a token, a scope it must have]
  const cases = [
    [0, '*', 'punctuation.definition.label.tyranoscript'],
    [0, 'start', 'entity.name.label.tyranoscript'],
    [1, ' a comment [not a tag]', 'comment.line.semicolon.tyranoscript'],
    [2, '[', 'punctuation.definition.tag.begin.tyranoscript'],
    [2, 'playse', 'entity.name.tag.tyranoscript'],
    [2, 'storage', 'entity.other.attribute-name.tyranoscript'],
    [2, '=', 'punctuation.separator.key-value.tyranoscript'],
    [2, 'a.ogg', 'string.quoted.double.tyranoscript'],
    [2, 'true', 'string.unquoted.tyranoscript'],
    [2, '1', 'string.quoted.single.tyranoscript'],
    [2, ']', 'punctuation.definition.tag.end.tyranoscript'],
    [3, '@', 'punctuation.definition.tag.begin.tyranoscript'],
    [3, 'jump', 'entity.name.tag.tyranoscript'],
    [3, 'target', 'entity.other.attribute-name.tyranoscript'],
    [3, '*next', 'string.unquoted.tyranoscript'],
    [4, 'l', 'entity.name.tag.tyranoscript'],
    [4, 'r', 'entity.name.tag.tyranoscript'],
    [5, 'iscript', 'entity.name.tag.tyranoscript'],
    [6, 'f.count = 1; // [not a tag]', 'meta.embedded.block.javascript'],
    [7, 'endscript', 'entity.name.tag.tyranoscript'],
    [9, '[still comment] ', 'comment.block.tyranoscript'],
    [10, 'speaker', 'entity.name.type.speaker.tyranoscript'],
  ];
  for (const [line, text, scope] of cases) {
    const token = lines[line].find(([t]) => t === text);
    assert.ok(token, `line ${line}: no token "${text}" in ${JSON.stringify(lines[line].map(([t]) => t))}`);
    assert.ok(token[1].includes(scope), `line ${line} "${text}": ${token[1].join(' ')} lacks ${scope}`);
  }
  // Text outside tags, the JavaScript body and the closing tag are not tags of their own.
  assert.ok(!lines[4][0][1].some((s) => s.startsWith('meta.tag')), 'plain text is no tag');
  assert.ok(!lines[6].some(([, s]) => s.includes('entity.name.tag.tyranoscript')), 'no tag inside [iscript]');
  assert.ok(!lines[7].some(([, s]) => s.includes('meta.embedded.block.javascript')), '[endscript] ends the body');
});

test('the manifest: licence, repository, icon, commands, settings, language configuration, version', () => {
  assert.equal(manifest.license, 'MIT');
  assert.match(manifest.repository.url, /^https:\/\//);
  assert.equal(manifest.icon, 'images/icon.png');
  assert.ok(manifest.version.startsWith(`${process.env.ORVANE_VERSION}.`), `${manifest.version} is not the project's version`);
  assert.deepEqual(manifest.contributes.commands.map((c) => c.command),
    ['orvane.restartServer', 'orvane.showOutput', 'orvane.storyMap']);
  assert.equal(manifest.contributes.commands[2].title, 'ストーリーマップ');
  const settings = manifest.contributes.configuration.properties;
  assert.deepEqual(settings['orvane.trace.server'].enum, ['off', 'messages', 'verbose']);
  assert.equal(settings['orvane.trace.server'].default, 'off');
  assert.equal(manifest.contributes.grammars[0].language, 'tyranoscript');
  assert.equal(manifest.contributes.grammars[0].embeddedLanguages['meta.embedded.block.javascript'], 'javascript');
  const configuration = JSON.parse(fs.readFileSync(path.join(extension, 'language-configuration.json'), 'utf8'));
  assert.equal(configuration.comments.lineComment, ';');
  assert.equal(manifest.main, './dist/extension.js');
  assert.equal(manifest.devDependencies.esbuild.match(/^\d+\.\d+\.\d+$/) !== null, true, 'esbuild is pinned');
});

test('the semantic tokens of orvane-lsp colour as the grammar\'s scopes do', async () => {
  // Every token type the server's legend names (see the language server's initialize) has the
  // scope of the grammar's own token for the same part, so a theme colours both alike.
  const [{ language, scopes }] = manifest.contributes.semanticTokenScopes;
  assert.equal(language, 'tyranoscript');
  const legend = ['keyword', 'macro', 'property', 'string', 'label', 'variable', 'parameter', 'comment'];
  for (const type of legend) assert.ok(scopes[type]?.[0]?.endsWith('.tyranoscript'), type);
  const grammar = await loadGrammar();
  const [line] = tokenize(grammar, '[bg storage=room.jpg]');
  const scopeOf = (text) => line.find(([t]) => t === text)[1].at(-1);
  assert.equal(scopes.keyword[0], scopeOf('bg'));
  assert.equal(scopes.property[0], scopeOf('storage'));
  assert.equal(scopes.string[0], scopeOf('room.jpg'));
});

test('vsce packs the bundle and a handful of files, no node_modules', () => {
  const vsce = path.join(extension, 'node_modules', '.bin', 'vsce');
  const listed = execFileSync(vsce, ['ls', '--no-dependencies'], { cwd: extension, encoding: 'utf8' })
    .split('\n').filter((line) => line && !line.startsWith('Executing') && !line.startsWith('>'));
  assert.deepEqual(listed.sort(), [
    'LICENSE', 'README.md', 'dist/extension.js', 'images/icon.png', 'language-configuration.json', 'package.json',
    'syntaxes/tyranoscript.tmLanguage.json',
  ]);
  // The bundle carries the language client: nothing is left to load from node_modules.
  const bundle = fs.readFileSync(path.join(extension, 'dist', 'extension.js'), 'utf8');
  assert.ok(!/require\(["']vscode-languageclient/.test(bundle), 'the client library is not bundled');
  assert.match(fs.readFileSync(path.join(extension, 'LICENSE'), 'utf8'), /^MIT License/);
});

// VS Code itself cannot run here, so its API is played by a recorder of what the extension asks
// of it; the language client is recorded the same way.
function loadExtensionWith(settings) {
  const record = {
    clients: [], commands: new Map(), configurationListeners: [], shown: 0, errors: [], panels: [], opened: [], executed: [],
  };
  const vscode = {
    ViewColumn: { Active: -1, One: 1 },
    Position: class { constructor(line, character) { Object.assign(this, { line, character }); } },
    Range: class { constructor(start, end) { Object.assign(this, { start, end }); } },
    Uri: { parse: (text) => ({ uri: text }) },
    workspace: {
      getConfiguration: () => ({ get: (key) => settings[key] }),
      createFileSystemWatcher: (glob) => ({ glob, dispose() {} }),
      onDidChangeConfiguration: (listener) => {
        record.configurationListeners.push(listener);
        return { dispose() {} };
      },
    },
    window: {
      createOutputChannel: (name) => ({ name, show: () => { record.shown += 1; }, dispose() {} }),
      showErrorMessage: (text) => record.errors.push(text),
      createWebviewPanel: (type, title, column, options) => {
        const panel = { type, title, options, posted: [], listener: null };
        panel.webview = {
          html: '',
          postMessage: (message) => { panel.posted.push(message); return Promise.resolve(true); },
          onDidReceiveMessage: (listener) => { panel.listener = listener; return { dispose() {} }; },
        };
        record.panels.push(panel);
        return panel;
      },
      showTextDocument: async (uri, options) => {
        record.opened.push([uri.uri, options.selection.start.line, options.selection.start.character]);
      },
    },
    commands: {
      registerCommand: (id, run) => {
        record.commands.set(id, run);
        return { dispose() {} };
      },
      executeCommand: async (...args) => { record.executed.push(args); },
    },
  };
  class LanguageClient {
    constructor(id, name, serverOptions, clientOptions) {
      Object.assign(this, { id, command: serverOptions.run.command, clientOptions, running: false, requests: [] });
      this.answers = {};
      this.protocol2CodeConverter = {
        asUri: (uri) => ({ uri }),
        asPosition: (position) => ({ position }),
        asLocation: (location) => ({ location }),
      };
      record.clients.push(this);
    }
    async sendRequest(method, params) {
      this.requests.push([method, params]);
      const answer = this.answers[method];
      if (answer instanceof Error) throw answer;
      return typeof answer === 'function' ? answer(params) : answer;
    }
    async start() {
      if (this.command === 'missing-server') throw new Error('spawn ENOENT');
      this.running = true;
    }
    async stop() { this.running = false; }
  }
  const load = Module._load;
  Module._load = function (request, ...rest) {
    if (request === 'vscode') return vscode;
    if (request === 'vscode-languageclient/node') return { LanguageClient };
    return load.call(this, request, ...rest);
  };
  try {
    const file = path.join(extension, 'extension.js');
    delete require.cache[file];
    return { extension: require(file), record };
  } finally {
    Module._load = load;
  }
}

test('the extension starts the server, restarts it on demand and when orvane.serverPath changes', async () => {
  const settings = { serverPath: '' };
  const { extension: ext, record } = loadExtensionWith(settings);
  const context = { subscriptions: [] };
  await ext.activate(context);
  assert.equal(record.clients.length, 1);
  assert.equal(record.clients[0].command, 'orvane-lsp');
  assert.equal(record.clients[0].id, 'orvane', 'the id that names the trace setting orvane.trace.server');
  assert.ok(record.clients[0].running);
  const output = record.clients[0].clientOptions.outputChannel;

  // Another setting changes nothing; a new server path replaces the running server.
  await record.configurationListeners[0]({ affectsConfiguration: (key) => key === 'orvane.trace.server' });
  assert.equal(record.clients.length, 1);
  settings.serverPath = ' /opt/orvane/bin/orvane-lsp ';
  await record.configurationListeners[0]({ affectsConfiguration: (key) => key === 'orvane.serverPath' });
  assert.equal(record.clients.length, 2);
  assert.ok(!record.clients[0].running);
  assert.equal(record.clients[1].command, '/opt/orvane/bin/orvane-lsp');
  assert.equal(record.clients[1].clientOptions.outputChannel, output, 'one output channel across restarts');

  await record.commands.get('orvane.restartServer')();
  assert.equal(record.clients.length, 3);
  assert.ok(!record.clients[1].running && record.clients[2].running);
  record.commands.get('orvane.showOutput')();
  assert.equal(record.shown, 1);

  // A server that cannot start is named in a message, and the next path is tried when set.
  settings.serverPath = 'missing-server';
  await record.configurationListeners[0]({ affectsConfiguration: (key) => key === 'orvane.serverPath' });
  assert.match(record.errors[0], /missing-server/);
  await ext.deactivate();
  assert.ok(record.clients.every((c) => !c.running));
});

test('the story map command: a page under a strict policy, the picture as a message, a click opens the line', async () => {
  const { extension: ext, record } = loadExtensionWith({ serverPath: '' });
  await ext.activate({ subscriptions: [] });
  const client = record.clients[0];
  // A label that tries to be markup: it reaches the page only inside the message, never its HTML.
  const whole = {
    svg: '<svg viewBox="0 0 10 10"><g id="node:scenario/a.ks#x" class="node"><title>&lt;/script&gt;</title></g></svg>',
    byFile: false,
    nodes: [{ id: 'node:scenario/a.ks#x', uri: 'file:///p/scenario/a.ks', line: 4 }],
  };
  const oneFile = { svg: '<svg/>', byFile: false, nodes: [{ id: 'node:scenario/b.ks#', uri: 'file:///p/scenario/b.ks', line: 0 }] };
  client.answers['orvane/storyMapSvg'] = (params) => (params.file ? oneFile : whole);
  const panel = await record.commands.get('orvane.storyMap')();
  assert.equal(panel.title, 'ストーリーマップ');
  assert.deepEqual(panel.options.localResourceRoots, [], 'the page may load nothing from disk');

  const html = panel.webview.html;
  const csp = html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
  const nonce = csp.match(/script-src 'nonce-([^']+)'/)[1];
  assert.match(csp, /^default-src 'none'; script-src 'nonce-[^']+'; style-src 'nonce-[^']+'; img-src data:$/);
  assert.ok(nonce.length >= 16);
  const scripts = html.match(/<script[^>]*>/g);
  assert.deepEqual(scripts, [`<script nonce="${nonce}">`]);
  assert.ok(!html.includes('scenario/'), 'nothing of the project in the page itself');
  const again = (await record.commands.get('orvane.storyMap')()).webview.html;
  assert.notEqual(again.match(/nonce-([^']+)'/)[1], nonce, 'a fresh nonce for every page');

  // The page says it is ready; the picture arrives as a message.
  await panel.listener({ type: 'ready' });
  assert.deepEqual(client.requests.at(-1), ['orvane/storyMapSvg', {}]);
  assert.equal(panel.posted.at(-1).svg, whole.svg);
  // A label opens its file at its line; a file shows its labels; anything else is ignored.
  await panel.listener({ type: 'node', id: 'node:scenario/a.ks#x' });
  assert.deepEqual(record.opened, [['file:///p/scenario/a.ks', 4, 0]]);
  await panel.listener({ type: 'node', id: 'file:scenario/b.ks' });
  assert.deepEqual(client.requests.at(-1), ['orvane/storyMapSvg', { file: 'scenario/b.ks' }]);
  assert.equal(panel.posted.at(-1).file, 'scenario/b.ks');
  for (const junk of [null, { type: 'node', id: 42 }, { type: 'node', id: 'node:nowhere#' }, { type: 'run' }]) {
    await panel.listener(junk);
  }
  assert.equal(record.opened.length, 1);
  await panel.listener({ type: 'all' });
  assert.deepEqual(client.requests.at(-1), ['orvane/storyMapSvg', {}]);

  // A server that cannot draw is named in a message.
  client.answers['orvane/storyMapSvg'] = new Error('no Graphviz');
  await panel.listener({ type: 'all' });
  assert.match(record.errors.at(-1), /no Graphviz/);

  // The code lens "参照 N" hands VS Code's references view the editor's own types.
  const location = { uri: 'file:///p/scenario/b.ks', range: { start: { line: 2, character: 0 }, end: { line: 2, character: 9 } } };
  await record.commands.get('orvane.showReferences')('file:///p/scenario/a.ks', { line: 1, character: 1 }, [location]);
  assert.deepEqual(record.executed, [['editor.action.showReferences', { uri: 'file:///p/scenario/a.ks' },
    { position: { line: 1, character: 1 } }, [{ location }]]]);
  await ext.deactivate();
});
