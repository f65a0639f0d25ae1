#!/usr/bin/env bash
# Starts the real quenzo-ssq under Xvfb against ssq-site on its built-in
# address, with a data folder of its own. Checks that the first download
# writes the history file byte for byte, that the program keeps running, and
# that a double-click on its icon ends it cleanly.
# Usage: smoke_xvfb.sh <quenzo-ssq> <ssq-site> <history file>
set -euo pipefail

if [ "${1:-}" != "--inside-xvfb" ]; then
  if [ ! -f "$3" ]; then
    # CI always has the real history; elsewhere CTest shows 77 as a skip.
    if [ "${CI:-}" = "true" ]; then
      echo "FAIL: $3 not found, and CI always has it"
      exit 1
    fi
    echo "SKIP: $3 not found"
    exit 77
  fi
  # -r: no key repeat. On a loaded machine the server can see a key sent
  # by xdotool held long enough to repeat, and one Ctrl+W would close twice.
  exec xvfb-run -a -s "-screen 0 540x960x24 -r" "$0" --inside-xvfb "$@"
fi
# The program draws on that server, whatever platform the caller chose.
export QT_QPA_PLATFORM=xcb
app=$2 site=$3 history=$4

. "$(dirname "$0")/xvfb_site.sh"
start_site "$site" "$history"

mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" "$app" >"$work/app.log" 2>&1 &
quenzo=$!
pids+=("$quenzo")

dat="$work/data/Quenzo_SSQ/ssq.dat"
expected="$work/expected.dat"
iconv -f UTF-8 -t GBK "$history" | sed 's/$/\r/' >"$expected"
for _ in $(seq 600); do
  [ -f "$dat" ] && cmp -s "$dat" "$expected" && break
  sleep 0.1
done
if ! cmp "$dat" "$expected"; then
  echo "FAIL: $dat differs from the history in GBK with CR LF"
  cat "$work/app.log"
  exit 1
fi

# The window is centred on a screen of its own size; its icon sits at the
# left end of the top bar.
xdotool search --sync --onlyvisible --name 'Quenzo' >/dev/null
sleep 1.5
kill -0 "$quenzo" || { echo "FAIL: quenzo-ssq is no longer running"; cat "$work/app.log"; exit 1; }
xdotool mousemove 30 25 click --repeat 2 --delay 60 1
for _ in $(seq 100); do kill -0 "$quenzo" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$quenzo" 2>/dev/null; then
  echo "FAIL: quenzo-ssq did not close on a double-click of its icon"
  exit 1
fi
status=0
wait "$quenzo" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: quenzo-ssq exited with status $status"
  cat "$work/app.log"
  exit 1
fi
if grep -E "QThread|Segmentation|terminate called" "$work/app.log"; then
  echo "FAIL: warnings from quenzo-ssq (above)"
  exit 1
fi
echo "PASS: $(wc -l <"$dat") lines written; the program closed cleanly"
