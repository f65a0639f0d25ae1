#!/usr/bin/env bash
# The real quenzo-ssq with 开奖提醒 on, under Xvfb, with ssq-trayhost standing
# in for the desktop's tray and notification service on a session bus of its
# own (dbus-run-session):
# - started with --background, as 开机启动 starts it, it puts its icon in the
#   tray and shows no window;
# - the first download brings the draw of a kept bet: one notification, with
#   the draw, the bet's prize and a default action;
# - the icon's tooltip names the program;
# - a later start for the same data folder exits 0 and shows the hidden
#   window (the one-instance rule);
# - Ctrl+W hides the window again and the program goes on;
# - a click on the notification shows the window;
# - the tray menu's 退出 ends the program with status 0.
# ssq-site serves three draws on a port of its own, for both sources.
# Usage: tray_xvfb.sh <quenzo-ssq> <ssq-site> <ssq-trayhost> <application id>
set -euo pipefail
[ -n "${SSQ_TRACE:-}" ] && set -x

if [ "${1:-}" != "--inside-xvfb" ]; then
  for tool in xvfb-run dbus-run-session xdotool gdbus; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  # -r: no key repeat. On a loaded machine the server can see a key sent
  # by xdotool held long enough to repeat, and one Ctrl+W would close twice.
  exec xvfb-run -a -s "-screen 0 540x960x24 -r" dbus-run-session -- "$0" --inside-xvfb "$@"
fi
# The program draws on that server, whatever platform the caller chose.
export QT_QPA_PLATFORM=xcb
app=$2 site=$3 host=$4 app_id=$5

. "$(dirname "$0")/xvfb_site.sh" # the work folder and the processes to end
fail() { echo "FAIL: $*"; for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done; exit 1; }
wait_for() { # <seconds> <command...>: true once the command is
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
visible_window() { xdotool search --onlyvisible --pid "$quenzo" --name 'Quenzo' 2>/dev/null | sed -n 1p; }
has_visible_window() { [ -n "$(visible_window)" ]; }
has_no_visible_window() { [ -z "$(visible_window)" ]; }

# Three draws; the bet kept after 2026095 holds five reds and the blue of
# 2026096: 三等奖.
cat >"$work/history.txt" <<'DRAWS'
2026094:2026-08-16…06 13 15 17 24 25+01
2026095:2026-08-18…04 06 14 21 22 33+16
2026096:2026-08-20…01 04 16 22 26 31+04
DRAWS
"$site" --port 0 "$work/history.txt" >"$work/site.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q Listening "$work/site.log" || fail "ssq-site did not start"
address=$(grep -m 1 -o 'http://127.0.0.1:[0-9]*' "$work/site.log")
[ -n "$address" ] || fail "ssq-site named no address"

export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME/Quenzo_SSQ" "$XDG_CONFIG_HOME/Quenzo_SSQ"
printf '[reminder]\ndraws=true\n' >"$XDG_CONFIG_HOME/Quenzo_SSQ/reminder.ini"
printf '2026095 01 04 16 22 26 30+04\r\n' >"$XDG_DATA_HOME/Quenzo_SSQ/mynumbers.txt"

"$host" >"$work/host.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^ready$' "$work/host.log" || fail "ssq-trayhost did not start"

"$app" --background --results-site "$address" --official-site "$address" \
  --source 500="$address" --source zhcw="$address" --source 17500="$address" >"$work/app.log" 2>&1 &
quenzo=$!
pids+=("$quenzo")
wait_for 20 grep -q '^item ' "$work/host.log" || fail "no icon in the tray"
item=$(sed -n '/^item /{s/^item //p;q}' "$work/host.log")
wait_for 30 grep -q '^notify ' "$work/host.log" || fail "no notification"
expected="notify 1|Quenzo 双色球|Quenzo 双色球|2026096 期开奖：01 04 16 22 26 31+04 · 你的这注中三等奖 3000 元|default,打开我的号码|$app_id"
[ "$(grep '^notify ' "$work/host.log")" = "$expected" ] || fail "the notification differs from: $expected"
grep -q ' reported' "$XDG_DATA_HOME/Quenzo_SSQ/mynumbers.txt" || fail "the bet was not marked as told"
sleep 1
has_no_visible_window || fail "a window shows after a start in the background"
echo "background start: icon in the tray, one notification, no window"

tooltip=$(gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
  --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip)
case $tooltip in *'Quenzo 双色球'*) ;; *) fail "the tooltip does not name the program: $tooltip" ;; esac
echo "tooltip: $tooltip"

status=0
timeout 20 "$app" >>"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start exited with status $status"
wait_for 10 has_visible_window || fail "a later start did not show the window hidden in the tray"
echo "a later start shows the hidden window"

xdotool key --window "$(visible_window)" ctrl+w
wait_for 10 has_no_visible_window || fail "Ctrl+W did not hide the window"
sleep 0.5
kill -0 "$quenzo" 2>/dev/null || fail "Ctrl+W ended the program"
echo "Ctrl+W hides the window; the program goes on"

gdbus call --session --dest org.freedesktop.Notifications --object-path /test \
  --method org.example.TrayHost.Click 1 >/dev/null
wait_for 10 has_visible_window || fail "a click on the notification did not show the window"
echo "a click on the notification shows the window"

# The tray menu as the tray reads it (com.canonical.dbusmenu): 退出's id,
# then a click on it.
layout=$(gdbus call --session --dest "$item" --object-path /MenuBar \
  --method com.canonical.dbusmenu.GetLayout -- 0 -1 '[]')
for entry in 显示窗口 立即更新 退出; do
  case $layout in *"'$entry'"*) ;; *) fail "the tray menu has no $entry: $layout" ;; esac
done
exit_id=$(echo "$layout" | grep -o "([0-9]*, {[^}]*'label': <'退出'>" | grep -o '^([0-9]*' | tr -d '(')
[ -n "$exit_id" ] || fail "no id for 退出 in: $layout"
gdbus call --session --dest "$item" --object-path /MenuBar \
  --method com.canonical.dbusmenu.Event "$exit_id" clicked '<0>' 0 >/dev/null
wait_for 10 bash -c "! kill -0 $quenzo 2>/dev/null" || fail "退出 did not end the program"
status=0
wait "$quenzo" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status after 退出"
if grep -E "QThread|Segmentation|terminate called|D-Bus error" "$work/app.log"; then
  fail "warnings from quenzo-ssq (above)"
fi
echo "PASS"
