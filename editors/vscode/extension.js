// Starts orvane-lsp for the workspace and hands it every .ks file; the server does the rest
// (diagnostics, definitions, references, completion, hover, quick fixes).
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const settings = vscode.workspace.getConfiguration('orvane');
  const command = settings.get('serverPath') || 'orvane-lsp';
  const serverOptions = { command, args: [], transport: TransportKind.stdio };
  const clientOptions = {
    documentSelector: [{ scheme: 'file', language: 'tyranoscript' }],
    // Assets added, removed or renamed change which files are missing.
    synchronize: {
      fileEvents: vscode.workspace.createFileSystemWatcher(
        '**/{scenario,image,bgimage,fgimage,sound,bgm,video,others}/**'),
    },
  };
  client = new LanguageClient('orvane', 'Orvane', serverOptions, clientOptions);
  client.start().catch((error) => {
    vscode.window.showErrorMessage(
      `orvane-lsp を起動できませんでした (${command}): ${error.message}。設定 orvane.serverPath を確認してください。`);
  });
  context.subscriptions.push({ dispose: () => client && client.stop() });
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
