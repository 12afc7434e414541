#!/usr/bin/env bash
# Builds the Debian package from an existing build folder into a temporary folder, checks it with
# dpkg-deb, desktop-file-validate, appstreamcli and lintian, and runs the programs it unpacks.
#   package_test.sh BUILD_DIR VERSION SAMPLE_PROJECT
set -euo pipefail
build="$1" version="$2" sample="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null
deb="$tmp/out/orvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); found: $(ls "$tmp/out")"

# The file list: programs, desktop data, man pages and the copyright file.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$tmp/files"
id=io.github.orvane.Orvane
for f in /usr/bin/orvane /usr/bin/orvane-scan \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/256x256/apps/$id.png \
  /usr/share/doc/orvane/copyright /usr/share/doc/orvane/changelog.gz /usr/share/orvane/orvane-tyranoscript.vsix; do
  grep -qx "$f" "$tmp/files" || fail "the package lacks $f"
done
for program in $(grep '^/usr/bin/.' "$tmp/files"); do
  grep -qx "/usr/share/man/man1/$(basename "$program").1.gz" "$tmp/files" || fail "no man page for $program"
done

# Dependencies come from the shared libraries the programs load.
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libqt6widgets6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
# validate-tree also checks that the metainfo's launchable and icon are in the tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
[ "$(od -An -tx1 -j16 -N8 "$root/usr/share/icons/hicolor/256x256/apps/$id.png" | tr -d ' \n')" = 0000010000000100 ] ||
  fail "the PNG icon is not 256 x 256"

control_version="$(dpkg-deb -f "$deb" Version)"
[ "$control_version" = "$version" ] || fail "the control file says $control_version, not $version"
for program in orvane-scan orvane-lsp; do
  [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] || fail "$program --version does not say $version"
done
for page in orvane orvane-scan orvane-lsp; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | head -1 | grep -qF "\"Orvane $version\"" ||
    fail "man page $page(1) does not carry the version $version"
done
zcat "$root/usr/share/man/man1/orvane-scan.1.gz" | grep -q 'orvane-lsp' || fail "orvane-scan(1) does not name orvane-lsp"
grep -q '<binary>orvane-lsp</binary>' "$root/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream does not provide orvane-lsp"
zcat "$root/usr/share/doc/orvane/changelog.gz" | grep -q 'orvane-lsp' || fail "the changelog does not name orvane-lsp"
# The licence: MIT in the copyright file (Debian calls it Expat) and in AppStream.
grep -qx 'License: Expat' "$root/usr/share/doc/orvane/copyright" || fail "the copyright file names no MIT licence"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "AppStream names no MIT licence"

lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# The unpacked programs run.
export HOME="$tmp/home" ORVANE_STATE_DIR="$tmp/state" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
"$root/usr/bin/orvane-scan" --help >"$tmp/help" || fail "orvane-scan --help exited with $?"
grep -q '^Usage: orvane-scan' "$tmp/help" || fail "orvane-scan --help printed no usage"
cp -r "$sample" "$tmp/project"
status=0
"$root/usr/bin/orvane-scan" --quiet --fail-on-issues "$tmp/project" >"$tmp/scan.out" || status=$?
cat "$tmp/scan.out"
# The sample project has deliberate problems, so a scan that works exits with 3 and leaves a report.
[ "$status" = 3 ] || fail "orvane-scan exited with $status, not 3"
compgen -G "$tmp/project/tag_report_*.txt" >/dev/null || fail "the scan wrote no report"
# The window is still up after some seconds: it found its libraries and did not crash on start.
status=0
timeout 8 "$root/usr/bin/orvane" "$tmp/project" 2>"$tmp/window.err" || status=$?
[ "$status" = 124 ] || { cat "$tmp/window.err" >&2; fail "the window exited with $status on start"; }
echo "package: $(basename "$deb") passed"
