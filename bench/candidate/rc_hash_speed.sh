#!/usr/bin/env bash
# Sealing and verifying a release candidate hash every project file; this runs them side by side
# with sha256sum of the same files in one process, alternating, page cache warm:
#
#   sha256sum  cd ROOT && xargs -0 sha256sum < LIST > /dev/null   (one sha256sum process)
#   seal       bench_rc_content_seal seal ROOT STATE   (builds the content manifest, stores it)
#   verify     bench_rc_content_seal verify ROOT STATE (reads it, builds anew, compares)
#
# LIST holds exactly the files the manifest covers. Projects, made once and kept in the cache:
#   voiced    gen_project.py --preset voiced (tens of thousands of small voice files)
#   media     gen_project.py --preset small plus about 380 MB of real-sized, incompressible
#             media: 40 BGM of 3-8 MB, 60 background images of 0.5-2 MB, 2 movies of 30-60 MB
#   media-x2  the same with twice the media (about 760 MB), to show that peak memory stays flat
#
# Prints, per project, the median wall and CPU (user + system) time of each command, the median
# and range of the per-round ratios seal/sha256sum and verify/sha256sum (each round runs the
# three back to back, so a ratio holds while the machine's load drifts) and the peak memory
# (/usr/bin/time %M, largest of the runs).
#
# Usage: bench/candidate/rc_hash_speed.sh BUILD_DIR [--cache DIR] [--rounds N] [--projects LIST]
#   --cache DIR      where the projects live (default $ORVANE_BENCH_CACHE/rc-hash or /tmp/orvane-rc-hash)
#   --rounds N       timed rounds per project after one untimed round (default 5)
#   --projects LIST  comma-separated, from voiced,media,media-x2 (default all three)
# Build the target bench_rc_content_seal first. The generator is ../shared/tools/gen_project.py
# beside the repository, or $ORVANE_GEN_PROJECT.
set -euo pipefail

here="$(cd "$(dirname "$0")/../.." && pwd)"
build=${1:?usage: $0 BUILD_DIR [--cache DIR] [--rounds N] [--projects LIST]}
shift
cache="${ORVANE_BENCH_CACHE:+$ORVANE_BENCH_CACHE/rc-hash}"
cache="${cache:-/tmp/orvane-rc-hash}"
rounds=5
projects="voiced,media,media-x2"
while [ $# -gt 0 ]; do
  case "$1" in
    --cache) cache=${2:?}; shift 2 ;;
    --rounds) rounds=${2:?}; shift 2 ;;
    --projects) projects=${2:?}; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
gen="${ORVANE_GEN_PROJECT:-$here/../shared/tools/gen_project.py}"
tool="$build/bench/candidate/bench_rc_content_seal"
[ -x "$tool" ] || { echo "build the target bench_rc_content_seal first" >&2; exit 2; }
mkdir -p "$cache"

# media_files DIR SCALE: incompressible files of the sizes real games ship, from a fixed seed so
# every machine gets the same sizes.
media_files() {
  local dir=$1 scale=$2 i
  mkdir -p "$dir/bgm" "$dir/bgimage" "$dir/video"
  RANDOM=20261214
  for ((i = 1; i <= 40 * scale; i++)); do
    head -c $(((3 << 20) + RANDOM * 160)) /dev/urandom > "$dir/bgm/media_bgm_$i.ogg"
  done
  for ((i = 1; i <= 60 * scale; i++)); do
    head -c $(((1 << 19) + RANDOM * 48)) /dev/urandom > "$dir/bgimage/media_bg_$i.png"
  done
  for ((i = 1; i <= 2 * scale; i++)); do
    head -c $(((30 << 20) + RANDOM * 960)) /dev/urandom > "$dir/video/media_movie_$i.mp4"
  done
}

make_project() {
  local name=$1 dir="$cache/$1"
  [ -f "$cache/.$name.ready" ] && return 0
  rm -rf "$dir"
  echo "generating $name in $dir ..." >&2
  case "$name" in
    voiced) python3 "$gen" --preset voiced "$dir" > /dev/null ;;
    media) python3 "$gen" --preset small "$dir" > /dev/null && media_files "$dir" 1 ;;
    media-x2) python3 "$gen" --preset small "$dir" > /dev/null && media_files "$dir" 2 ;;
    *) echo "unknown project: $name" >&2; exit 2 ;;
  esac
  touch "$cache/.$name.ready"
}

# The files the manifest covers: everything but Orvane's own reports, logs, certificate and
# release archive, which change by design.
list_files() {
  (cd "$1" && find . -path ./_Orvane_ReleaseArchive -prune -o -type f \
    ! -path './tag_report_*' ! -path ./Orvane_error_log.txt ! -path ./temp_error_log.txt \
    ! -path ./Orvane_RELEASE_CERTIFICATE_V77.json -print0)
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timed OUT_PREFIX CMD...: appends wall seconds, CPU seconds (user + system) and peak KB to
# OUT_PREFIX.wall, .cpu and .kb.
timed() {
  local out=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/t" "$@" > /dev/null
  read -r wall user system kb < "$work/t"
  echo "$wall" >> "$out.wall"
  echo "$user $system" | awk '{print $1 + $2}' >> "$out.cpu"
  echo "$kb" >> "$out.kb"
}

# ratio CMD KIND: median, min and max of CMD/sha256sum, round by round.
ratio() {
  paste "$work/r.$1.$2" "$work/r.sha.$2" | awk '{print ($2 > 0) ? $1 / $2 : 0}' > "$work/ratio"
  printf '%.2f (%.2f-%.2f)' "$(median < "$work/ratio")" "$(sort -g "$work/ratio" | head -1)" \
    "$(sort -g "$work/ratio" | tail -1)"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at start"
IFS=, read -r -a names <<< "$projects"
for name in "${names[@]}"; do
  make_project "$name"
  root="$cache/$name"
  state="$work/state-$name"
  list_files "$root" > "$work/list"
  files=$(tr -cd '\0' < "$work/list" | wc -c)
  bytes=$(cd "$root" && xargs -0 -s 2000000 du -cb --apparent-size < "$work/list" | tail -1 | cut -f1)
  rm -f "$work"/r.*
  for ((round = 0; round <= rounds; round++)); do
    prefix="$work/r"
    [ "$round" -eq 0 ] && prefix="$work/warm"  # fills the page cache, not counted
    (cd "$root" && timed "$prefix.sha" xargs -0 -s 2000000 sha256sum < "$work/list")
    timed "$prefix.seal" "$tool" seal "$root" "$state"
    timed "$prefix.verify" "$tool" verify "$root" "$state"
  done
  echo "== $name: $files files, $((bytes / 1000000)) MB, $rounds rounds, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for cmd in sha seal verify; do
    printf '  %-7s wall median %6.2f s (%.2f-%.2f), cpu median %6.2f s, peak %6d KB\n' "$cmd" \
      "$(median < "$work/r.$cmd.wall")" "$(sort -g "$work/r.$cmd.wall" | head -1)" \
      "$(sort -g "$work/r.$cmd.wall" | tail -1)" "$(median < "$work/r.$cmd.cpu")" "$(sort -g "$work/r.$cmd.kb" | tail -1)"
  done
  for cmd in seal verify; do
    echo "  $cmd/sha256sum: wall $(ratio "$cmd" wall), cpu $(ratio "$cmd" cpu)"
  done
done
