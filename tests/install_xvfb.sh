#!/usr/bin/env bash
# Installs the build with `cmake --install` into a temporary DESTDIR under
# /usr, checks the installed tree (the files, the icons' sizes, one
# application id throughout), validates the desktop entry and the AppStream
# metadata, then runs the installed program under Xvfb as smoke_xvfb.sh runs
# the built one.
# Usage: install_xvfb.sh <build dir> <application id> <ssq-site> <history file>
set -euo pipefail
build=$1 id=$2 site=$3 history=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/installed_files.sh"

for tool in desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/found"
installed_files "$id" >"$work/expected"
diff -u "$work/expected" "$work/found" || fail "the installed files differ from the list (- expected, + found)"

for side in 48 64 128 256; do
  size=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${side}x${side}/apps/$id.png")
  [ "$size" = "${side}x${side}" ] || fail "the ${side}x${side} icon is $size"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=quenzo-ssq" "$desktop" || fail "the desktop entry does not run quenzo-ssq"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata's launchable is not $id.desktop"
# The id as the program holds it for setDesktopFileName: UTF-16.
utf16=$(printf '%s' "$id" | sed 's/[.]/\\./g; s/\\\?./&\\x00/g')
LC_ALL=C grep -qaP "$utf16" "$root/usr/bin/quenzo-ssq" || fail "the program does not name its desktop file $id"
if readelf -d "$root/usr/bin/quenzo-ssq" | grep -E 'RPATH|RUNPATH'; then
  fail "the installed program carries a run path"
fi
echo "installed tree: $(wc -l <"$work/found") files, desktop entry and metadata valid"

"$here/smoke_xvfb.sh" "$root/usr/bin/quenzo-ssq" "$site" "$history"
