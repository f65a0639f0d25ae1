# Sourced by the tests that run the real program under Xvfb: a work folder
# and the background processes in `pids`, both gone at exit; and start_site.
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The program's settings (its sources among them) are the test's own, never
# the user's.
export XDG_CONFIG_HOME="$work/config"

# start_site <ssq-site> [history file]: ssq-site on the built-in port 8733,
# listening when this returns.
start_site() {
  # The port is the program's built-in one, shared by every build tree on the
  # machine (scripts/screenshots and bench_startup take the same lock): CTest's
  # RESOURCE_LOCK only orders the tests of one run.
  exec {port_lock}>/tmp/port8733.lock
  flock "$port_lock"
  "$1" --port 8733 "${@:2}" >"$work/site.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q Listening "$work/site.log" && break; sleep 0.1; done
  grep -q Listening "$work/site.log" || { echo "FAIL: ssq-site did not start"; cat "$work/site.log"; exit 1; }
}
