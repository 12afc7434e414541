#!/usr/bin/env bash
# A generated project whose large files hold real bytes instead of holes, plus copies of some of
# them, for the deep audit's side-by-side run with jdupes (deep_audit_vs_jdupes.sh):
#   bench/real_sized_project.sh OUT_DIR
# gen_project.py writes its 3-12 MB files sparse; reading a hole costs nothing, so each is
# rewritten with random bytes of the same length, and every fifth is copied twice elsewhere.
set -euo pipefail
out=${1:?usage: $0 OUT_DIR}
gen=${ORVANE_GEN_PROJECT:-$(dirname "$0")/../../shared/tools/gen_project.py}
python3 "$gen" --preset medium --large-files 50 --duplicates 30 "$out" >/dev/null
i=0
find "$out" -type f -size +1M -print0 | sort -z | while IFS= read -r -d '' f; do
  size=$(stat -c %s "$f")
  head -c "$size" /dev/urandom > "$f.tmp" && mv "$f.tmp" "$f"
  if [ $((i % 5)) -eq 0 ]; then
    cp "$f" "$(dirname "$f")/copy1_$(basename "$f")"
    cp "$f" "$out/image/copy2_$(basename "$f")"
  fi
  i=$((i + 1))
done
du -sh "$out"
