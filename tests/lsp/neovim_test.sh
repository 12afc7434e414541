#!/bin/sh
# Neovim's built-in LSP client (headless) set up exactly as the README says, with orvane-lsp on
# PATH, on a copy of the fixture project: the filetype, one server shared by the project's
# buffers, the diagnostics it received, and a file created outside the editor seen after a save.
# Usage: neovim_test.sh NVIM ORVANE_LSP README
set -eu
nvim=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$here/fixture" "$work/project"
# The README's Lua block under "**Neovim**", as a person would paste it into init.lua.
awk '/^\*\*Neovim\*\*/ { found = 1 } found && /^```lua$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' \
  "$3" >"$work/init.lua"
[ -s "$work/init.lua" ] || { echo "no Neovim setup found in the README"; exit 1; }
PATH="$(dirname "$2"):$PATH" ORVANE_PROJECT="$work/project" ORVANE_OUT="$work/out.txt" \
  "$nvim" --headless -u "$work/init.lua" -i NONE -n -c "luafile $here/neovim_client.lua" >/dev/null 2>&1 </dev/null || true
cat > "$work/expected.txt" <<'LIST'
filetype: tyranoscript tyranoscript
servers: 1, attached: 2, shared: true
2:0-32 2 orvane missing-image
4:0-7 1 orvane unknown-tag
5:0-8 2 orvane missing-attribute
6:0-34 2 orvane missing-image
after saving: door.png found
2:0-32 2 orvane missing-image
4:0-7 1 orvane unknown-tag
5:0-8 2 orvane missing-attribute
LIST
if ! diff -u "$work/expected.txt" "$work/out.txt"; then
  echo "Neovim, set up as the README says, did not get what it should"
  exit 1
fi
echo "neovim ok"
