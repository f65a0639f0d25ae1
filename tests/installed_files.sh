# The files `cmake --install` and the Debian package put under the prefix,
# sorted; ssq-site, tests and benchmarks are not among them.
# Usage (sourced): installed_files <application id>
installed_files() {
  local id=$1
  printf '%s\n' \
    "usr/bin/quenzo-ssq" \
    "usr/share/applications/$id.desktop" \
    "usr/share/doc/quenzo-ssq/changelog.gz" \
    "usr/share/doc/quenzo-ssq/copyright" \
    "usr/share/icons/hicolor/128x128/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png" \
    "usr/share/icons/hicolor/48x48/apps/$id.png" \
    "usr/share/icons/hicolor/64x64/apps/$id.png" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "usr/share/man/man1/quenzo-ssq.1.gz" \
    "usr/share/metainfo/$id.metainfo.xml" | LC_ALL=C sort
}
