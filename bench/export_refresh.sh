#!/usr/bin/env bash
# The headless refresh against `jdupes -r` on the same folder, and the memory it adds to the scan:
#   bench/export_refresh.sh [--runs N] [--bin PATH] ROOT...
# For each project: `orvane-scan --quiet ROOT` (the scan), `orvane-scan --quiet --export DIR
# --state-dir DIR ROOT` (the scan, the whole refresh and every CSV) and `jdupes -r -q ROOT`, each
# the best of N runs (default 3) after an untimed warm-up, so all read from a warm page cache.
# The refresh is the export's time minus the scan's; the targets are refresh <= 2 x jdupes and
# peak memory of the export <= 1.5 x the scan's (/usr/bin/time %M). Every run's report is removed
# again and every run starts from an empty state folder, so each run sees the same folder. Installs the Debian package jdupes when it is missing.
set -euo pipefail

runs=3
bin=build/src/cli/orvane-scan
roots=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) roots+=("$1"); shift ;;
  esac
done
[ ${#roots[@]} -gt 0 ] || { echo "usage: $0 [--runs N] [--bin PATH] ROOT..." >&2; exit 2; }
[ -x "$bin" ] || { echo "$bin not found: build orvane-scan first" >&2; exit 2; }
if ! command -v jdupes >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q jdupes >/dev/null; else sudo apt-get install -y -q jdupes >/dev/null; fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs "$@" once; prints "wall_s peak_kb". Removes the reports the run wrote into $root.
measure() {
  local root=$1; shift
  rm -rf "$work/state" "$work/out"  # every run starts from an empty state folder
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  comm -13 <(printf '%s\n' "${known[@]}") <(ls "$root"/tag_report_*.txt 2>/dev/null | sort) | xargs -r rm -f
  cat "$work/time"
}

# Best wall time and the peak memory of that run over $runs runs, after one warm-up.
best_of() {
  local root=$1; shift
  measure "$root" "$@" >/dev/null
  local best="" peak="" wall kb
  for _ in $(seq "$runs"); do
    read -r wall kb < <(measure "$root" "$@")
    if [ -z "$best" ] || (( $(echo "$wall < $best" | bc -l) )); then best=$wall; peak=$kb; fi
  done
  echo "$best $peak"
}

printf '| project | scan s | export s | refresh s | jdupes -r s | refresh / jdupes | scan MB | export MB | export / scan memory |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for root in "${roots[@]}"; do
  mapfile -t known < <(ls "$root"/tag_report_*.txt 2>/dev/null | sort)
  read -r scan_s scan_kb < <(best_of "$root" "$bin" --quiet "$root")
  read -r export_s export_kb < <(best_of "$root" "$bin" --quiet --export "$work/out" --state-dir "$work/state" "$root")
  read -r jd_s _ < <(best_of "$root" jdupes -r -q "$root")
  refresh=$(echo "$export_s - $scan_s" | bc -l)
  printf '| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f |\n' "$(basename "$root")" "$scan_s" "$export_s" \
    "$refresh" "$jd_s" "$(echo "$refresh / $jd_s" | bc -l)" "$(echo "$scan_kb / 1024" | bc -l)" \
    "$(echo "$export_kb / 1024" | bc -l)" "$(echo "$export_kb / $scan_kb" | bc -l)"
done
