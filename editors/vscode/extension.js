// Starts orvane-lsp for the workspace and hands it the .ks files; everything else (diagnostics,
// navigation, completion, quick fixes) comes from the server.
'use strict';
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const configured = vscode.workspace.getConfiguration('orvane').get('serverPath');
  const command = configured && configured.trim() ? configured.trim() : 'orvane-lsp';
  const serverOptions = { run: { command }, debug: { command } };
  const clientOptions = {
    documentSelector: [{ scheme: 'file', language: 'tyranoscript' }],
    // Images, sounds and scripts added, removed or renamed change what the server reports.
    synchronize: { fileEvents: vscode.workspace.createFileSystemWatcher('**/*') },
  };
  client = new LanguageClient('orvane', 'Orvane', serverOptions, clientOptions);
  client.start().catch((error) => {
    vscode.window.showErrorMessage(
      `orvane-lsp を起動できませんでした（${command}）。設定 orvane.serverPath を確認してください: ${error.message}`);
  });
  context.subscriptions.push({ dispose: () => client && client.stop() });
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
