#!/usr/bin/env bash
# The tree scripts/package builds the package in holds only what the package installs: its
# programs and their libraries, never a test or a benchmark.
#   package_targets.sh SOURCE_DIR
set -euo pipefail
source="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -q 'packaging/package-build.cmake' "$source/scripts/package" || fail "scripts/package does not use packaging/package-build.cmake"
cmake -C "$source/packaging/package-build.cmake" -S "$source" -B "$tmp" -G Ninja >/dev/null
# Every file `all` makes, as ninja plans a build from nothing.
ninja -C "$tmp" -t targets all | sed 's/:.*//' >"$tmp/outputs"
for program in src/app/orvane src/cli/orvane-scan src/lsp/orvane-lsp; do
  grep -qx "$program" "$tmp/outputs" || fail "the package's tree does not build $program"
done
if grep -E '^(tests|bench|fuzz)/' "$tmp/outputs" | grep -v '\.cmake$' | head -5 | grep -q .; then
  fail "the package's tree builds what it does not install: $(grep -E '^(tests|bench|fuzz)/' "$tmp/outputs" | head -5 | tr '\n' ' ')"
fi
echo "package_targets: $(ninja -C "$tmp" -t commands all | wc -l) commands build what the package installs"
