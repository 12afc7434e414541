// Bundles the extension and its one dependency into dist/extension.js, so that the .vsix holds a
// handful of files instead of node_modules, and puts the project's icon and licence beside it.
'use strict';
const esbuild = require('esbuild');
const fs = require('node:fs');
const path = require('node:path');

const here = __dirname;
const top = path.join(here, '..', '..');

esbuild.buildSync({
  entryPoints: [path.join(here, 'extension.js')],
  outfile: path.join(here, 'dist', 'extension.js'),
  bundle: true,
  platform: 'node',
  format: 'cjs',
  target: 'node18',
  external: ['vscode'],
  minify: true,
  logLevel: 'warning',
});
fs.mkdirSync(path.join(here, 'images'), { recursive: true });
fs.copyFileSync(path.join(top, 'packaging', 'icons', 'io.github.orvane.Orvane.png'), path.join(here, 'images', 'icon.png'));
fs.copyFileSync(path.join(top, 'LICENSE'), path.join(here, 'LICENSE'));
