#!/bin/sh
# Neovim's built-in LSP client (headless) against orvane-lsp on the fixture project: the
# diagnostics Neovim received for the file it opened.
# Usage: neovim_test.sh NVIM ORVANE_LSP
set -eu
nvim=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$here/fixture" "$work/project"
ORVANE_PROJECT="$work/project" ORVANE_LSP_BIN=$2 ORVANE_OUT="$work/diagnostics.txt" \
  "$nvim" --headless -u NONE -i NONE -n -c "luafile $here/neovim_client.lua" >/dev/null 2>&1 </dev/null || true
cat > "$work/expected.txt" <<'LIST'
2:0-32 2 orvane missing-image
4:0-7 1 orvane unknown-tag
5:0-8 2 orvane missing-attribute
6:0-34 2 orvane missing-image
LIST
if ! diff -u "$work/expected.txt" "$work/diagnostics.txt"; then
  echo "Neovim did not receive the expected diagnostics"
  exit 1
fi
echo "neovim ok"
