#!/usr/bin/env bash
# Speed and memory of a headless scan on generated projects, measured side by side with the
# cost of simply reading the same data:
#
#   copy+list  cat ROOT/scenario/*.ks > COPY_FILE ; find ROOT -type f > /dev/null
#   scan       orvane-scan --quiet ROOT
#
# The preset "nested" is "voiced" with half of its chapters moved into scenario sub-folders
# and eight plugins (others/plugin/*/init.ks, each a chapter copy plus macros and a .js file
# that registers tags); its copy+list reads every .ks file of scenario and others/plugin.
#
# Both run with warm caches (one untimed run first) and the best of N runs is kept. Peak memory
# of one scan comes from /usr/bin/time -v. Projects are made by gen_project.py once and reused.
#
# Usage: bench/engine_speed.sh [--cache DIR] [--scan-bin PATH] [--presets LIST] [--runs N] [--strict]
#   --cache DIR      where the generated projects live (default $ORVANE_BENCH_CACHE or /tmp/orvane-bench)
#   --scan-bin PATH  the orvane-scan binary (default $ORVANE_SCAN or build/src/cli/orvane-scan)
#   --presets LIST   comma-separated presets (default large,voiced,huge,nested)
#   --runs N         timed runs per command, the best is kept (default 3)
#   --strict         exit 1 when a speed or memory target is missed
# The generator is found at ../shared/tools/gen_project.py beside the repository, or $ORVANE_GEN_PROJECT.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ORVANE_BENCH_CACHE:-/tmp/orvane-bench}"
scan_bin="${ORVANE_SCAN:-$here/build/src/cli/orvane-scan}"
gen="${ORVANE_GEN_PROJECT:-$here/../shared/tools/gen_project.py}"
presets="large,voiced,huge,nested"
runs=3
strict=0

while [ $# -gt 0 ]; do
  case "$1" in
    --cache) cache="$2"; shift 2 ;;
    --scan-bin) scan_bin="$2"; shift 2 ;;
    --presets) presets="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --strict) strict=1; shift ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "engine_speed.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

if [ ! -x "$scan_bin" ]; then
  echo "engine_speed.sh: no scanner at $scan_bin; build first (scripts/build) or pass --scan-bin" >&2
  exit 2
fi
scan_bin="$(cd "$(dirname "$scan_bin")" && pwd)/$(basename "$scan_bin")"
if [ ! -f "$gen" ]; then
  echo "engine_speed.sh: gen_project.py not found at $gen (set ORVANE_GEN_PROJECT)" >&2
  exit 2
fi
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "engine_speed.sh: --runs needs a positive number" >&2
  exit 2
fi
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
copy_file="$cache/copy"
IFS=',' read -r -a preset_list <<<"$presets"

have_hyperfine=0
command -v hyperfine >/dev/null 2>&1 && have_hyperfine=1
have_time=0
[ -x /usr/bin/time ] && have_time=1
if [ $have_time -eq 0 ]; then
  echo "note: /usr/bin/time is missing (Debian package 'time'); peak memory is not measured" >&2
fi

# --- projects -------------------------------------------------------------------------------

project_complete() {
  [ -f "$1/.gen_project" ] && python3 - "$1/.gen_project" <<'EOF'
import json, sys
sys.exit(0 if json.load(open(sys.argv[1], encoding="utf-8")).get("status") == "complete" else 1)
EOF
}

# "nested": voiced with scenario sub-folders and plugin files, which the voiced preset lacks.
ensure_nested() {
  local dir="$cache/nested" i=0 f
  [ -f "$dir/.nested_complete" ] && return
  ensure_project voiced
  echo "making the 'nested' project in $dir ..." >&2
  rm -rf "$dir"
  cp -r "$cache/voiced" "$dir"
  mkdir -p "$dir/scenario/part1" "$dir/scenario/part2/extra"
  for f in "$dir"/scenario/ch*.ks; do
    i=$((i + 1))
    case $((i % 4)) in
      1) mv "$f" "$dir/scenario/part1/" ;;
      2) mv "$f" "$dir/scenario/part2/extra/" ;;
    esac
  done
  for i in 1 2 3 4 5 6 7 8; do
    mkdir -p "$dir/others/plugin/plug$i"
    f="$(ls "$dir"/scenario/part1/ch*.ks | sed -n "${i}p")"
    { printf '[macro name=plug%s_show]\n[image storage=%%storage layer=1]\n[endmacro]\n' "$i"
      printf '[loadjs storage="plugin/plug%s/tags.js"]\n' "$i"
      [ -n "$f" ] && cat "$f"
      printf '[return]\n'; } > "$dir/others/plugin/plug$i/init.ks"
    printf 'TYRANO.kag.ftag.master_tag.plug%s_tag = { start: function () { this.kag.ftag.nextOrder(); } };\n' "$i" \
      > "$dir/others/plugin/plug$i/tags.js"
  done
  touch "$dir/.nested_complete"
}

ensure_project() {
  local preset="$1" dir="$cache/$1"
  if [ "$preset" = nested ]; then
    ensure_nested
    return
  fi
  if project_complete "$dir"; then
    return
  fi
  echo "generating the '$preset' project in $dir ..." >&2
  if [ -f "$dir/.gen_project" ]; then
    python3 "$gen" "$dir" --preset "$preset" --force >/dev/null
  else
    python3 "$gen" "$dir" --preset "$preset" >/dev/null
  fi
}

# Files a scan leaves in the root; removed before every run so each run starts alike.
clean_outputs() {
  rm -f "$1"/tag_report_*.txt "$1"/tag_report_*.txt.partial "$1/temp_error_log.txt" "$1/Orvane_error_log.txt"
}

scenario_bytes() {
  local depth=(-maxdepth 1) dirs=("$1/scenario")
  if [ -d "$1/others/plugin" ] && [ "$(basename "$1")" = nested ]; then
    depth=()
    dirs+=("$1/others/plugin")
  fi
  find "${dirs[@]}" "${depth[@]}" -type f -name '*.ks' -printf '%s\n' | awk '{s += $1} END {print s + 0}'
}

# --- timing ---------------------------------------------------------------------------------

# best_seconds PREPARE_CMD CMD: one warm-up run, then $runs timed runs; prints the fastest.
best_seconds() {
  local prepare="$1" cmd="$2"
  if [ $have_hyperfine -eq 1 ]; then
    local json
    json="$(mktemp)"
    hyperfine --shell bash --style none --warmup 1 --runs "$runs" --prepare "$prepare" \
      --export-json "$json" "$cmd" >/dev/null
    python3 - "$json" <<'EOF'
import json, sys
print("%.3f" % json.load(open(sys.argv[1]))["results"][0]["min"])
EOF
    rm -f "$json"
  else
    local i best="" t0 t1 t
    bash -c "$prepare"
    bash -c "$cmd" >/dev/null
    for ((i = 0; i < runs; i++)); do
      bash -c "$prepare"
      t0="$(date +%s.%N)"
      bash -c "$cmd" >/dev/null
      t1="$(date +%s.%N)"
      t="$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')"
      if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN {exit !(a < b)}'; then
        best="$t"
      fi
    done
    echo "$best"
  fi
}

peak_mb() {
  local root="$1" out
  if [ $have_time -eq 0 ]; then
    echo "n/a"
    return
  fi
  clean_outputs "$root"
  out="$(mktemp)"
  /usr/bin/time -v -o "$out" "$scan_bin" --quiet "$root" >/dev/null
  awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$out"
  rm -f "$out"
}

# --- run ------------------------------------------------------------------------------------

declare -A bytes copy_s scan_s ratio peak
for p in "${preset_list[@]}"; do
  ensure_project "$p"
done

for p in "${preset_list[@]}"; do
  root="$cache/$p"
  q_root="$(printf '%q' "$root")"
  q_copy="$(printf '%q' "$copy_file")"
  q_scan="$(printf '%q' "$scan_bin")"
  echo "measuring $p ..." >&2
  bytes[$p]="$(scenario_bytes "$root")"
  clean_outputs "$root"
  if [ "$p" = nested ]; then
    copy_cmd="find $q_root/scenario $q_root/others/plugin -type f -name '*.ks' -exec cat {} + > $q_copy; find $q_root -type f > /dev/null"
  else
    copy_cmd="cat $q_root/scenario/*.ks > $q_copy; find $q_root -type f > /dev/null"
  fi
  copy_s[$p]="$(best_seconds "true" "$copy_cmd")"
  scan_s[$p]="$(best_seconds "rm -f $q_root/tag_report_*.txt $q_root/temp_error_log.txt $q_root/Orvane_error_log.txt" \
    "$q_scan --quiet $q_root")"
  ratio[$p]="$(awk -v s="${scan_s[$p]}" -v c="${copy_s[$p]}" 'BEGIN {printf "%.2f", (c > 0 ? s / c : 0)}')"
  peak[$p]="$(peak_mb "$root")"
  clean_outputs "$root"
done
rm -f "$copy_file"

echo
echo "orvane-scan: $scan_bin"
echo "projects:    $cache  (best of $runs runs, warm caches$([ $have_hyperfine -eq 1 ] && echo ", hyperfine"))"
echo
printf '%-8s %16s %14s %10s %8s %9s\n' preset "scenario bytes" "copy+list s" "scan s" ratio "peak MB"
for p in "${preset_list[@]}"; do
  printf '%-8s %16s %14s %10s %8s %9s\n' "$p" "${bytes[$p]}" "${copy_s[$p]}" "${scan_s[$p]}" "${ratio[$p]}" "${peak[$p]}"
done
echo

missed=0
verdict() { # verdict CONDITION_HOLDS TEXT
  if [ "$1" = 1 ]; then echo "  ok      $2"; else echo "  MISSED  $2"; missed=1; fi
}
echo "targets ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)):"
# With a second core the files are read on one thread and checked on another, so the scan of
# voiced is held to 5 times its copy+list there; on one core to 8.
voiced_limit=8
[ "$(nproc)" -ge 2 ] && voiced_limit=5
if [ -n "${ratio[voiced]:-}" ]; then
  verdict "$(awk -v r="${ratio[voiced]}" -v l="$voiced_limit" 'BEGIN {print (r <= l) ? 1 : 0}')" \
    "voiced: scan / copy+list = ${ratio[voiced]} (at most $voiced_limit)"
fi
if [ -n "${ratio[nested]:-}" ]; then
  verdict "$(awk -v r="${ratio[nested]}" 'BEGIN {print (r <= 8) ? 1 : 0}')" \
    "nested: scan / copy+list = ${ratio[nested]} (at most 8)"
fi
if [ -n "${scan_s[large]:-}" ] && [ -n "${scan_s[huge]:-}" ]; then
  read -r tr br growth < <(awk -v sh="${scan_s[huge]}" -v sl="${scan_s[large]}" \
    -v bh="${bytes[huge]}" -v bl="${bytes[large]}" \
    'BEGIN {tr = sh / sl; br = bh / bl; printf "%.2f %.2f %.3f\n", tr, br, tr / br}')
  verdict "$(awk -v g="$growth" 'BEGIN {print (g <= 1.2) ? 1 : 0}')" \
    "growth: huge/large time ratio $tr vs scenario-bytes ratio $br -> $growth (at most 1.2)"
fi
if [ -n "${peak[huge]:-}" ] && [ "${peak[huge]}" != "n/a" ]; then
  verdict "$(awk -v m="${peak[huge]}" 'BEGIN {print (m < 300) ? 1 : 0}')" \
    "huge: peak memory ${peak[huge]} MB (under 300)"
fi

if [ $strict -eq 1 ] && [ $missed -eq 1 ]; then
  exit 1
fi
exit 0
