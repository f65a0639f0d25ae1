#!/usr/bin/env bash
# Starts the real quenzo-ssq under Xvfb against ssq-site on its built-in
# address, with a data folder of its own, and checks that the first download
# writes the history file byte for byte and that the program keeps running.
# Usage: smoke_xvfb.sh <quenzo-ssq> <ssq-site> <history file>
set -euo pipefail
app=$1 site=$2 history=$3
if [ ! -f "$history" ]; then
  echo "SKIP: $history not found"
  exit 0
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$site" --port 8733 "$history" >"$work/site.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q Listening "$work/site.log" && break; sleep 0.1; done
grep -q Listening "$work/site.log" || { echo "FAIL: ssq-site did not start"; cat "$work/site.log"; exit 1; }

mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" xvfb-run -a -s "-screen 0 800x1000x24" "$app" >"$work/app.log" 2>&1 &
pids+=($!)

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
sleep 2
if ! kill -0 "${pids[1]}" 2>/dev/null; then
  echo "FAIL: quenzo-ssq is no longer running"
  cat "$work/app.log"
  exit 1
fi
if grep -E "QThread|Segmentation|terminate called" "$work/app.log"; then
  echo "FAIL: warnings from quenzo-ssq"
  exit 1
fi
echo "PASS: $(wc -l <"$dat") lines written, program running"
