#!/usr/bin/env bash
# The deep audit's search for identical files against `jdupes -r`, side by side on one folder:
# the same groups (over the file types the catalogue lists), and the time of each.
#   bench/deep_audit_vs_jdupes.sh [--runs N] [--bin PATH] ROOT...
# Installs the Debian package jdupes when it is missing (apt-get as root, or through sudo).
# Times are the best of N runs (default 3) after one untimed warm-up run of each, so both read
# from a warm page cache; each run is a whole process (walk, lengths, reads, output).
set -euo pipefail

runs=3
bin=build/bench/assets/deep_audit_groups
roots=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) roots+=("$1"); shift ;;
  esac
done
[ ${#roots[@]} -gt 0 ] || { echo "usage: $0 [--runs N] [--bin PATH] ROOT..." >&2; exit 2; }
[ -x "$bin" ] || { echo "$bin not found: build the target deep_audit_groups first" >&2; exit 2; }

if ! command -v jdupes >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q jdupes >/dev/null; else sudo apt-get install -y -q jdupes >/dev/null; fi
fi

# Groups as sorted lines "path|path|...", only files of the catalogued types, groups of two or more.
normalise() {
  awk '
    function flush() { if (n > 1) { line = g[1]; for (i = 2; i <= n; i++) line = line "|" g[i]; print line } n = 0 }
    /^$/ { flush(); next }
    tolower($0) ~ /\.(mp3|ogg|wav|m4a|png|jpg|jpeg|gif|webp|mp4|webm|ogv|js|css|json|ks)$/ { g[++n] = $0 }
    END { flush() }' | while IFS= read -r group; do tr '|' '\n' <<<"$group" | LC_ALL=C sort | paste -sd'|'; done | LC_ALL=C sort
}

best_of() {  # best wall time in seconds of running "$@" $runs times
  local best="" t0 t1 t
  for _ in $(seq "$runs"); do
    t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  printf '%.3f' "$best"
}

printf '| folder | files | identical groups | same groups | deep audit s | jdupes -r s | ratio |\n|---|---|---|---|---|---|---|\n'
for root in "${roots[@]}"; do
  root=$(cd "$root" && pwd)
  ours=$("$bin" "$root" 2>/dev/null | normalise)
  theirs=$(jdupes -r -q "$root" | normalise)
  same=no; [ "$ours" = "$theirs" ] && same=yes
  files=$("$bin" "$root" 2>&1 >/dev/null | sed -n 's/.*files=\([0-9]*\).*/\1/p')
  groups=$(printf '%s' "$ours" | grep -c . || true)
  t_ours=$(best_of "$bin" "$root")
  t_jdupes=$(best_of jdupes -r -q "$root")
  ratio=$(echo "$t_ours / $t_jdupes" | bc -l)
  printf '| %s | %s | %s | %s | %s | %s | %.2f |\n' "$(basename "$root")" "$files" "$groups" "$same" "$t_ours" "$t_jdupes" "$ratio"
  if [ "$same" = no ]; then
    diff <(printf '%s\n' "$ours") <(printf '%s\n' "$theirs") | head -20 >&2 || true
  fi
done
