#!/bin/sh
# The script's per-speaker counts against a count made another way: orvane-scan --script-summary
# and independent_count.py (regular expressions, Python's own decoding and grapheme rules) must
# print the same table.
#   independent_check.sh ORVANE_SCAN PROJECT_ROOT   compares on a project (e.g. /tmp/gvoiced)
#   independent_check.sh ORVANE_SCAN                generates a small voiced project to compare on;
#                                                   exits 77 (skipped) without the generator
set -eu
scan=${1:?usage: independent_check.sh ORVANE_SCAN [PROJECT_ROOT]}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane_script_check_XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ $# -ge 2 ]; then
  project=$2
else
  gen=${ORVANE_GEN_PROJECT:-$here/../../../shared/tools/gen_project.py}
  if [ ! -f "$gen" ]; then
    echo "independent_check.sh: no generator at $gen (set ORVANE_GEN_PROJECT)" >&2
    exit 77
  fi
  project=$work/project
  python3 "$gen" "$project" --preset voiced --scenarios 12 --voices 400 --images 60 --large-files 0 --duplicates 0 \
    >"$work/gen.log" 2>&1 || { cat "$work/gen.log" >&2; exit 1; }
fi
"$scan" --script-summary "$project" >"$work/scan.tsv"
python3 "$here/independent_count.py" "$project" >"$work/independent.tsv"
if ! diff "$work/scan.tsv" "$work/independent.tsv"; then
  echo "independent_check.sh: the counts differ (< orvane-scan, > independent_count.py)" >&2
  exit 1
fi
echo "same per-speaker counts: $(tail -n 1 "$work/scan.tsv" | tr '\t' ' ')"
