#!/usr/bin/env bash
# The headless refresh against `jdupes -r` on the same folder, and the memory it adds to the scan:
#   bench/export_refresh.sh [--runs N] [--bin PATH] ROOT...
# For each project: `orvane-scan --quiet ROOT` (the scan), `orvane-scan --quiet --export DIR
# --state-dir DIR ROOT` (the scan, the whole refresh and every CSV) and `jdupes -r -q ROOT`, each
# the best of N runs (default 3) after an untimed warm-up, so all read from a warm page cache;
# the CPU column compares the least user + system time of each instead of the wall time.
# The refresh is the export's time minus the scan's; the targets are refresh <= 2 x jdupes and
# peak memory of the export <= 1.5 x the scan's (/usr/bin/time %M). Every run's report is removed
# again and every run starts from an empty state folder, so each run sees the same folder.
# Installs the Debian package jdupes when it is missing.
set -euo pipefail

runs=3
bin=build/src/cli/orvane-scan
roots=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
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

# Runs "$@" once; prints "wall_s peak_kb cpu_s" (cpu: user + system). Removes the reports the run wrote into $root.
measure() {
  local root=$1; shift
  rm -rf "$work/state" "$work/out"  # every run starts from an empty state folder
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >/dev/null 2>&1 || true
  comm -13 <(printf '%s\n' "${known[@]}") <(ls "$root"/tag_report_*.txt 2>/dev/null | sort) | xargs -r rm -f
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/time"
}

# Best wall time and the peak memory of that run, and the least CPU time, over $runs runs after
# one warm-up. On a machine shared with other work the CPU time is the steadier figure.
best_of() {
  local root=$1; shift
  measure "$root" "$@" >/dev/null
  local best="" peak="" least="" wall kb cpu
  for _ in $(seq "$runs"); do
    read -r wall kb cpu < <(measure "$root" "$@")
    if [ -z "$best" ] || (( $(echo "$wall < $best" | bc -l) )); then best=$wall; peak=$kb; fi
    if [ -z "$least" ] || (( $(echo "$cpu < $least" | bc -l) )); then least=$cpu; fi
  done
  echo "$best $peak $least"
}

printf '| project | scan s | export s | refresh s | jdupes -r s | refresh / jdupes | refresh / jdupes, CPU | scan MB | export MB | export / scan memory |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
for root in "${roots[@]}"; do
  mapfile -t known < <(ls "$root"/tag_report_*.txt 2>/dev/null | sort)
  read -r scan_s scan_kb scan_cpu < <(best_of "$root" "$bin" --quiet "$root")
  read -r export_s export_kb export_cpu < <(best_of "$root" "$bin" --quiet --export "$work/out" --state-dir "$work/state" "$root")
  read -r jd_s _ jd_cpu < <(best_of "$root" jdupes -r -q "$root")
  refresh=$(echo "$export_s - $scan_s" | bc -l)
  refresh_cpu=$(echo "$export_cpu - $scan_cpu" | bc -l)
  printf '| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f |\n' "$(basename "$root")" "$scan_s" \
    "$export_s" "$refresh" "$jd_s" "$(echo "$refresh / $jd_s" | bc -l)" "$(echo "$refresh_cpu / $jd_cpu" | bc -l)" \
    "$(echo "$scan_kb / 1024" | bc -l)" "$(echo "$export_kb / 1024" | bc -l)" "$(echo "$export_kb / $scan_kb" | bc -l)"
done
