#!/usr/bin/env bash
# The real quenzo-ssq under Xvfb, one instance per data folder:
# - a second start for the same data folder exits 0 and brings the running
#   window above another program's window (that it is also activated is
#   checked by tst_singleinstance: without a window manager, X ignores a
#   focus request stamped earlier than the last focus change);
# - a start with another data folder is a program of its own;
# - after the running one is killed, its socket left behind, the program
#   still starts, and answers the next start;
# - while the running one hangs (stopped), a start says so in a box instead
#   of ending without a word, and the running one keeps its lock;
# - an empty lock file, as a crash between creating and writing it leaves,
#   does not stop a start.
# ssq-site serves its demo history on the built-in address, so no start
# fails its download.
# Usage: single_instance_xvfb.sh <quenzo-ssq> <ssq-site>
set -euo pipefail
[ -n "${SSQ_TRACE:-}" ] && set -x

if [ "${1:-}" != "--inside-xvfb" ]; then
  for tool in xvfb-run xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  # -r: no key repeat. On a loaded machine the server can see a key sent
  # by xdotool held long enough to repeat, and one Ctrl+W would close twice.
  exec xvfb-run -a -s "-screen 0 540x960x24 -r" "$0" --inside-xvfb "$@"
fi
# The program draws on that server, whatever platform the caller chose.
export QT_QPA_PLATFORM=xcb
app=$2 site=$3

. "$(dirname "$0")/xvfb_site.sh"
fail() { echo "FAIL: $*"; for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done; exit 1; }
start_site "$site"

mkdir -p "$work/one" "$work/two"
# The lock and the socket live in the user's runtime folder; this one is the
# test's own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start() { # <data folder> <log>: starts the program in the background
  XDG_DATA_HOME="$1" "$app" >>"$2" 2>&1 &
  started=$!
  pids+=("$started")
}
window_of() { xdotool search --sync --all --onlyvisible --pid "$1" --name 'Quenzo' | sed -n 1p; }
# The stacking order of the screen's top-level windows, top first.
stack() { xwininfo -root -children | awk '/^ +0x/ { print $1 }'; }
above() { # <window a> <window b>: a lies above b
  local a b order
  a=$(printf '0x%x' "$1") b=$(printf '0x%x' "$2") order=$(stack)
  [ "$(echo "$order" | grep -n -x "$a" | cut -d: -f1)" -lt "$(echo "$order" | grep -n -x "$b" | cut -d: -f1)" ]
}
second_start() { # <data folder>: a start that must hand over and exit 0
  local status=0
  timeout 20 env XDG_DATA_HOME="$1" "$app" >>"$work/second.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the second start exited with status $status"
}

start "$work/one" "$work/first.log"
first=$started
first_window=$(window_of "$first")

# Another data folder: its own program, whose window opens over the first.
start "$work/two" "$work/other.log"
other=$started
other_window=$(window_of "$other")
xdotool windowraise "$other_window"
above "$other_window" "$first_window" || fail "the other window did not come above the first"

second_start "$work/one"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
kill -0 "$other" 2>/dev/null || fail "the program with another data folder ended"
for _ in $(seq 50); do above "$first_window" "$other_window" && break; sleep 0.1; done
above "$first_window" "$other_window" || fail "the first window was not raised"
[ "$(xdotool search --onlyvisible --name 'Quenzo' | wc -l)" -eq 2 ] || fail "not exactly two windows"
echo "second start: handed over, exit 0, first window raised"

# A crash leaves the socket behind; the program starts all the same.
kill -9 "$first"
wait "$first" 2>/dev/null || true
name=quenzo-ssq-$(printf '%s' "$work/one/Quenzo_SSQ/" | sha256sum | cut -c1-16)
[ -S "$XDG_RUNTIME_DIR/$name" ] || fail "no socket $XDG_RUNTIME_DIR/$name left by the killed program"
[ -z "$(find /tmp -maxdepth 1 -name "$name*" 2>/dev/null)" ] || fail "a lock or socket in /tmp"
start "$work/one" "$work/restart.log"
restarted=$started
window_of "$restarted" >/dev/null
sleep 1
kill -0 "$restarted" 2>/dev/null || fail "the program did not start over the stale socket"
second_start "$work/one"
kill -0 "$restarted" 2>/dev/null || fail "the restarted program ended"
echo "stale socket: the program started and answers the next start"

# The running program hangs: a start tells the user, in a box of its own.
kill -STOP "$restarted"
XDG_DATA_HOME="$work/one" "$app" >>"$work/refused.log" 2>&1 &
refused=$!
pids+=("$refused")
box=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$refused" --name 'Quenzo' | sed -n 1p) || true
[ -n "$box" ] || fail "no box from a start while the running program hangs"
kill -0 "$refused" 2>/dev/null || fail "the refused start did not wait for its box to be read"
kill "$refused"
kill -CONT "$restarted"
second_start "$work/one"
echo "hanging program: a later start shows a box; the program keeps its lock and answers once it runs again"

# A crash between creating the lock file and writing it: the file is empty.
kill -9 "$restarted"
wait "$restarted" 2>/dev/null || true
: >"$XDG_RUNTIME_DIR/$name.lock"
start "$work/one" "$work/empty-lock.log"
afterEmpty=$started
window_of "$afterEmpty" >/dev/null
second_start "$work/one"
kill -0 "$afterEmpty" 2>/dev/null || fail "the program started over an empty lock file ended"
echo "empty lock file: the program started and answers the next start"

kill "$other" "$afterEmpty"
echo "PASS"
