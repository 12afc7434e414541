// Starts orvane-lsp for the workspace and hands it the .ks files; everything else (diagnostics,
// navigation, completion, quick fixes, the story map) comes from the server. The colours come
// from the grammar in syntaxes/, without the server.
'use strict';
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const storyMap = require('./story_map_view');

let client;
let output;
let watcher;

function serverCommand() {
  const configured = vscode.workspace.getConfiguration('orvane').get('serverPath');
  return configured && configured.trim() ? configured.trim() : 'orvane-lsp';
}

async function startServer() {
  const command = serverCommand();
  const serverOptions = { run: { command }, debug: { command } };
  const clientOptions = {
    documentSelector: [{ scheme: 'file', language: 'tyranoscript' }],
    // Images, sounds and scripts added, removed or renamed change what the server reports.
    synchronize: { fileEvents: watcher },
    // One channel for every server started, so a restart keeps what the earlier one said.
    outputChannel: output,
  };
  // The client reads the setting orvane.trace.server by the id 'orvane'.
  const started = new LanguageClient('orvane', 'Orvane', serverOptions, clientOptions);
  client = started;
  try {
    await started.start();
  } catch (error) {
    vscode.window.showErrorMessage(
      `orvane-lsp を起動できませんでした（${command}）。設定 orvane.serverPath を確認してください: ${error.message}`);
  }
}

async function stopServer() {
  const running = client;
  client = undefined;
  if (!running) return;
  try {
    await running.stop();
  } catch {
    // A server that never started, or has died, has nothing left to stop.
  }
}

async function restartServer() {
  await stopServer();
  await startServer();
}

function activate(context) {
  output = vscode.window.createOutputChannel('Orvane');
  watcher = vscode.workspace.createFileSystemWatcher('**/*');
  context.subscriptions.push(
    output,
    watcher,
    vscode.commands.registerCommand('orvane.restartServer', restartServer),
    vscode.commands.registerCommand('orvane.showOutput', () => output.show(true)),
    vscode.commands.registerCommand('orvane.storyMap', () => storyMap.showStoryMap(vscode, client)),
    vscode.commands.registerCommand('orvane.showReferences',
      (uri, position, locations) => storyMap.showReferences(vscode, client, uri, position, locations)),
    // Another server path means another program: the running one is replaced at once.
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (event.affectsConfiguration('orvane.serverPath')) return restartServer();
      return undefined;
    }),
    { dispose: () => stopServer() });
  return startServer();
}

function deactivate() {
  return stopServer();
}

module.exports = { activate, deactivate };
