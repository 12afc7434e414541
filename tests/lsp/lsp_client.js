// A real LSP client (vscode-jsonrpc + vscode-languageserver-protocol) around one orvane-lsp
// process, for the end-to-end tests.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const rpc = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol');

const serverBinary = process.env.ORVANE_LSP_BIN || 'orvane-lsp';

// A fresh copy of a fixture project in a temporary folder.
function copyFixture(name) {
  const target = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-lsp-'));
  fs.cpSync(path.join(__dirname, name), target, { recursive: true });
  return target;
}

function uriOf(file) {
  return pathToFileURL(file).href;
}

class Client {
  constructor(workspace, options = {}) {
    this.workspace = workspace;
    this.process = spawn(serverBinary, [], { stdio: ['pipe', 'pipe', 'pipe'] });
    this.stderr = '';
    this.process.stderr.on('data', (chunk) => { this.stderr += chunk; });
    this.exited = new Promise((resolve) => this.process.on('exit', (code) => resolve(code)));
    this.connection = rpc.createMessageConnection(
      new rpc.StreamMessageReader(this.process.stdout), new rpc.StreamMessageWriter(this.process.stdin));
    this.diagnostics = new Map();  // uri -> latest diagnostics
    this.waiters = [];
    this.messages = [];
    this.registrations = [];
    this.versions = new Map();
    this.connection.onNotification(protocol.PublishDiagnosticsNotification.type, (params) => {
      this.diagnostics.set(params.uri, params.diagnostics);
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
    this.connection.onNotification(protocol.ShowMessageNotification.type, (params) => {
      this.messages.push(params);
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
    this.connection.onRequest(protocol.RegistrationRequest.type, (params) => {
      this.registrations.push(...params.registrations);
      return null;
    });
    this.connection.listen();
    this.options = options;
  }

  async initialize(capabilities = {}) {
    const result = await this.connection.sendRequest(protocol.InitializeRequest.type, {
      processId: process.pid,
      rootUri: uriOf(this.workspace),
      workspaceFolders: [{ uri: uriOf(this.workspace), name: 'project' }],
      capabilities: {
        workspace: { didChangeWatchedFiles: { dynamicRegistration: true } },
        ...capabilities,
      },
    });
    await this.connection.sendNotification(protocol.InitializedNotification.type, {});
    return result;
  }

  fileUri(relative) { return uriOf(path.join(this.workspace, relative)); }

  // Resolves once `check()` holds after a notification (or at once when it holds already).
  until(check, what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what} arrived; server log:\n${this.stderr}`)), 20000);
      const waiter = () => {
        const value = check();
        if (!value) return false;
        clearTimeout(timer);
        resolve(value);
        return true;
      };
      if (!waiter()) this.waiters.push(waiter);
    });
  }

  // The next diagnostics of `relative` that satisfy `predicate`.
  diagnosticsOf(relative, predicate = () => true) {
    const uri = this.fileUri(relative);
    return this.until(() => {
      const list = this.diagnostics.get(uri);
      return list && predicate(list) ? list : null;
    }, `diagnostics for ${relative}`);
  }

  open(relative) {
    const text = fs.readFileSync(path.join(this.workspace, relative), 'utf8');
    this.versions.set(relative, 1);
    return this.connection.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
      textDocument: { uri: this.fileUri(relative), languageId: 'tyranoscript', version: 1, text },
    });
  }

  // One incremental edit: replaces [start, end) ({line, character}) with text.
  edit(relative, start, end, text) {
    const version = this.versions.get(relative) + 1;
    this.versions.set(relative, version);
    return this.connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: this.fileUri(relative), version },
      contentChanges: [{ range: { start, end }, text }],
    });
  }

  async shutdown() {
    await this.connection.sendRequest(protocol.ShutdownRequest.type);
    await this.connection.sendNotification(protocol.ExitNotification.type);
    const code = await this.exited;
    this.connection.dispose();
    return code;
  }
}

module.exports = { Client, copyFixture, uriOf, protocol, serverBinary };
