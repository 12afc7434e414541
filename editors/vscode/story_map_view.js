// "Orvane: ストーリーマップ": the server's picture of the story map (orvane/storyMapSvg) in a
// webview. The page itself carries no text from the project: the picture arrives as a message,
// is parsed as SVG, stripped of anything that could act (scripts, foreign HTML, event handlers,
// links), and only then shown; a strict Content-Security-Policy lets no other script run. A click
// on a label opens its .ks file at its line; a click on a file shows that file's labels.
'use strict';
const crypto = require('node:crypto');

const kTitle = 'ストーリーマップ';

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c]));
}

// Runs inside the webview: no access to anything but the message channel.
function pageScript() {
  const vscode = acquireVsCodeApi();
  const holder = document.getElementById('picture');
  const note = document.getElementById('note');
  let zoom = 1;
  let natural = null;

  function sanitize(root) {
    for (const bad of root.querySelectorAll('script, foreignObject, iframe, object, embed, use')) bad.remove();
    for (const element of [root, ...root.querySelectorAll('*')]) {
      for (const attribute of [...element.attributes]) {
        const name = attribute.name.toLowerCase();
        if (name.startsWith('on') || name === 'href' || name === 'xlink:href' || name === 'src') {
          element.removeAttribute(attribute.name);
        }
      }
    }
  }

  function applyZoom() {
    const svg = holder.querySelector('svg');
    if (!svg || !natural) return;
    svg.setAttribute('width', String(natural.width * zoom));
    svg.setAttribute('height', String(natural.height * zoom));
  }

  function show(message) {
    holder.textContent = '';
    note.textContent = message.note || '';
    document.getElementById('all').disabled = !message.file;
    if (!message.svg) return;
    const parsed = new DOMParser().parseFromString(message.svg, 'image/svg+xml');
    const svg = parsed.documentElement;
    if (!svg || svg.nodeName.toLowerCase() !== 'svg' || parsed.getElementsByTagName('parsererror').length) {
      note.textContent = '図を読めませんでした。';
      return;
    }
    sanitize(svg);
    const box = svg.viewBox && svg.viewBox.baseVal;
    natural = box && box.width ? { width: box.width, height: box.height } : null;
    zoom = 1;
    holder.appendChild(document.importNode(svg, true));
    applyZoom();
  }

  window.addEventListener('message', (event) => {
    if (event.data && event.data.type === 'picture') show(event.data);
  });
  holder.addEventListener('click', (event) => {
    const node = event.target.closest && event.target.closest('g.node');
    if (!node) return;
    const title = node.querySelector('title');
    const id = node.id.startsWith('node:') || node.id.startsWith('file:') ? node.id : (title ? title.textContent : '');
    if (id) vscode.postMessage({ type: 'node', id });
  });
  document.getElementById('in').addEventListener('click', () => { zoom *= 1.25; applyZoom(); });
  document.getElementById('out').addEventListener('click', () => { zoom /= 1.25; applyZoom(); });
  document.getElementById('all').addEventListener('click', () => vscode.postMessage({ type: 'all' }));
  vscode.postMessage({ type: 'ready' });
}

// The page: a fixed shell with a fresh nonce (base64: nothing to escape); only the nonce's script
// and style may run.
function pageHtml(nonce) {
  const csp = [
    "default-src 'none'",
    `script-src 'nonce-${nonce}'`,
    `style-src 'nonce-${nonce}'`,
    'img-src data:',
  ].join('; ');
  return `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${csp}">
<title>${escapeHtml(kTitle)}</title>
<style nonce="${nonce}">
body{margin:0;font-family:sans-serif}#bar{position:sticky;top:0;padding:6px;background:var(--vscode-editor-background)}
#picture{overflow:auto;background:#fff}#picture g.node{cursor:pointer}#note{margin-left:8px}
</style></head><body>
<div id="bar"><button id="in">拡大</button> <button id="out">縮小</button> <button id="all" disabled>全体を表示</button><span id="note"></span></div>
<div id="picture"></div>
<script nonce="${nonce}">(${pageScript.toString()})();</script>
</body></html>`;
}

// Opens the map in a panel; `client` asks the server, `vscode` is the editor's API.
async function showStoryMap(vscode, client) {
  if (!client) {
    vscode.window.showErrorMessage('Orvane: 言語サーバーが動いていません。');
    return undefined;
  }
  const panel = vscode.window.createWebviewPanel('orvaneStoryMap', kTitle, vscode.ViewColumn.Active,
    { enableScripts: true, localResourceRoots: [] });
  panel.webview.html = pageHtml(crypto.randomBytes(18).toString('base64'));
  let places = new Map();
  let shownFile = '';

  async function draw(file) {
    let answer;
    try {
      answer = await client.sendRequest('orvane/storyMapSvg', file ? { file } : {});
    } catch (error) {
      vscode.window.showErrorMessage(`Orvane: ストーリーマップを描けませんでした: ${error.message}`);
      return;
    }
    if (!answer) {
      panel.webview.postMessage({ type: 'picture', note: 'まだプロジェクトを読んでいません。' });
      return;
    }
    shownFile = file || '';
    places = new Map(answer.nodes.map((node) => [node.id, node]));
    const note = answer.byFile ? 'ラベルが多いためファイル単位の図です。ファイルをクリックするとそのラベルを表示します。' : '';
    panel.webview.postMessage({ type: 'picture', svg: answer.svg, file: shownFile, note });
  }

  panel.webview.onDidReceiveMessage(async (message) => {
    if (!message || typeof message.type !== 'string') return;
    if (message.type === 'ready') return draw(shownFile);
    if (message.type === 'all') return draw('');
    if (message.type !== 'node' || typeof message.id !== 'string') return;
    if (message.id.startsWith('file:') && message.id.slice(5) !== shownFile) return draw(message.id.slice(5));
    const place = places.get(message.id);
    if (!place) return;
    const position = new vscode.Position(place.line, 0);
    await vscode.window.showTextDocument(vscode.Uri.parse(place.uri),
      { viewColumn: vscode.ViewColumn.One, selection: new vscode.Range(position, position) });
  });
  return panel;
}

// The code lens "参照 N" lists the references as VS Code's own references view does.
function showReferences(vscode, client, uri, position, locations) {
  if (!client) return undefined;
  const convert = client.protocol2CodeConverter;
  return vscode.commands.executeCommand('editor.action.showReferences', convert.asUri(uri),
    convert.asPosition(position), (locations || []).map((location) => convert.asLocation(location)));
}

module.exports = { showStoryMap, showReferences, pageHtml };
