#!/usr/bin/env bash
# Side by side: sha256sum of every project file in one process, then the content manifest that
# sealing and verifying build (wall time and peak memory of each).
# Usage: bench/release/rc_hash_speed.sh BUILD_DIR PROJECT_DIR
set -euo pipefail
build=${1:?build dir}
project=${2:?project dir}
bench="$build/bench/release/bench_rc_manifest"
[ -x "$bench" ] || { echo "build the target bench_rc_manifest first" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
(cd "$project" && find . -type f -print0) > "$list"
echo "files: $(tr -cd '\0' < "$list" | wc -c), bytes: $(du -sb "$project" | cut -f1)"
# Warm the page cache once so both read from memory.
(cd "$project" && xargs -0 cat < "$list" > /dev/null)
echo "--- sha256sum (one process)"
(cd "$project" && /usr/bin/time -f "wall %e s, peak %M KB" xargs -0 sha256sum < "$list" > /dev/null)
echo "--- content manifest"
ORVANE_BENCH_PROJECT="$project" /usr/bin/time -f "wall %e s (3 runs), peak %M KB" "$bench" \
  --benchmark_format=console 2>&1 | grep -E "BM_|wall"
