#!/usr/bin/env bash
# Builds the Debian package from the build with scripts/package, checks its
# name, fields and files, and runs lintian on it: no errors and no warnings.
# Usage: package_deb.sh <build dir> <version> <application id>
set -euo pipefail
build=$1 version=$2 id=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/installed_files.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian file; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

deb=$("$here/../scripts/package" "$build" "$work/out" | tail -1)
[ "$(basename "$deb")" = "quenzo-ssq_${version}_$(dpkg --print-architecture).deb" ] || fail "package named $deb"

field() { dpkg-deb -f "$deb" "$1"; }
# Under pipefail, `producer | grep -q` fails at random: grep quits at its first
# match and the producer dies of SIGPIPE. Every check reads the whole output
# into a variable first.
[ "$(field Package)" = quenzo-ssq ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Recommends)" = fonts-noto-cjk ] || fail "Recommends: $(field Recommends)"
# dpkg-shlibdeps found the libraries the program links.
depends=$(field Depends)
for lib in libqt6widgets6 libqt6network6 libqrencode4 libxml2 libc6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q '\bqt6-qpa-plugins\b' <<<"$depends" || fail "Depends lacks qt6-qpa-plugins"
grep -q '\bca-certificates\b' <<<"$depends" || fail "Depends lacks ca-certificates (the official source's HTTPS)"

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '/$' | LC_ALL=C sort >"$work/found"
installed_files "$id" >"$work/expected"
diff -u "$work/expected" "$work/found" || fail "the package's files differ from the list (- expected, + found)"
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quenzo-ssq/copyright)
grep -q '^License: Expat' <<<"$copyright" \
  || fail "the copyright file names no Expat (MIT) licence"

status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" -eq 0 ] || fail "lintian reported errors or warnings (above)"
echo "PASS: $(basename "$deb"), $(wc -l <"$work/found") files, lintian clean"
