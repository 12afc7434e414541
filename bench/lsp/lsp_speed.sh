#!/usr/bin/env bash
# orvane-lsp against the command-line scan on one generated project: the scan's best wall time
# and peak memory over N runs, then N runs of the benchmark client (bench/lsp/lsp_bench.js),
# each a fresh server: first diagnostics of every file, one-character edits, a macro reaching
# 50 files, the server's peak memory. Warm caches (one untimed scan first).
# Usage: bench/lsp/lsp_speed.sh [PROJECT] [RUNS]   (default /tmp/orvane-bench/voiced, 3)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
project="${1:-${ORVANE_BENCH_CACHE:-/tmp/orvane-bench}/voiced}"
runs="${2:-3}"
scan="${ORVANE_SCAN:-$here/build/src/cli/orvane-scan}"
server="${ORVANE_LSP:-$here/build/src/lsp/orvane-lsp}"
if [ ! -d "$project/scenario" ]; then
  echo "no project at $project (make it with ../shared/tools/gen_project.py $project --preset voiced)" >&2
  exit 2
fi
"$scan" --quiet "$project" >/dev/null 2>&1 || true
measure=$(mktemp)
trap 'rm -f "$measure"' EXIT
best=""
for _ in $(seq "$runs"); do
  /usr/bin/time -o "$measure" -f '%e %M' "$scan" --quiet "$project" >/dev/null 2>&1 || true
  line=$(tail -1 "$measure")
  echo "scan: ${line%% *} s, peak ${line##* } KB"
  t=${line%% *}
  if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
done
echo "scan best: $best s"
for _ in $(seq "$runs"); do
  node "$here/bench/lsp/lsp_bench.js" "$project" --server "$server"
done
