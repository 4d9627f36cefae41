#!/usr/bin/env bash
# The window's password prompt against Debian's own polkit (polkitd, pkexec, pkttyagent). The
# package is built and installed; a system bus and polkitd are started unless they run; the
# window runs from /usr/bin as a fresh normal user (in group sudo, so polkit asks for the user's
# own password) on a virtual display, in a private mount namespace whose firmware tables only
# root may read. pkttyagent, registered for the window's process before it asks, stands for the
# desktop's password dialog. Checked:
#   - the right password: the report tab asks nothing more, and the saved label file is what
#     `brask label` gives as root for the same table;
#   - a wrong password, a cancel (an agent of ours that answers as a dialog's Cancel button),
#     no agent: the root hint within seconds, and empty lines;
#   - started on a terminal with no agent: the hint within seconds, nothing asked there.
# The window's error box text is read from its standard error, where the window also writes it.
# Everything started here is stopped, and the user and the package removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
export DEBIAN_FRONTEND=noninteractive
build=${PACKAGE_BUILD:-build-package}
fixture=$PWD/../shared/fixtures/smbios/Asus-UX307LA.bin
on_terminal=$PWD/.ci/on-terminal.py
step_start=$EPOCHREALTIME
seconds_since() { echo "$EPOCHREALTIME $1" | awk '{printf "%.1f", $1 - $2}'; }
fail() {
  echo "FAIL: $*"
  for f in "${tmp:-/nonexistent}"/*.log "${tmp:-/nonexistent}"/*/*.log "${tmp:-/nonexistent}"/*.err; do
    [ -s "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }
  done
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root (a user of its own, a mount namespace, the system bus)"
[ -f "$fixture" ] || { echo "no fixture $fixture: the polkit step skipped"; exit 0; }

# The package as 60-package.sh builds it: the preset "package", or the build PACKAGE_BUILD
# names (configured for /usr: cpack refuses any other).
if [ "$build" = build-package ]; then
  # shellcheck disable=SC2086  # CMAKE_EXTRA is a list of arguments
  cmake --preset package ${CMAKE_EXTRA:-} >/dev/null
fi
cmake --build "$build" | tail -n 1
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/brask-serwis_*_amd64.deb)

tmp=$(mktemp -d)
chmod 755 "$tmp"
user=brask-polkit-$$
started_dbus='' started_polkitd='' xvfb='' window='' agent=''
cleanup() {
  set +e
  [ -n "$window" ] && kill -KILL "$window" 2>/dev/null
  [ -n "$agent" ] && stop_agent
  if id "$user" >/dev/null 2>&1; then
    for pid in $(pgrep -u "$user"); do kill -KILL "$pid"; done
    sleep 0.2
    userdel -r "$user" 2>/dev/null
  fi
  rm -rf "/tmp/runtime-$user"
  [ -n "$xvfb" ] && kill "$xvfb"
  [ -n "$started_polkitd" ] && kill "$started_polkitd"
  [ -n "$started_dbus" ] && kill "$started_dbus"
  if dpkg-query -W -f='${Status}' brask-serwis 2>/dev/null | grep -q 'install ok installed'; then
    apt-get -o DPkg::Lock::Timeout=600 remove -y -q brask-serwis >/dev/null 2>&1 ||
      echo "45-polkit: cannot remove brask-serwis"
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# The package stays ours until the end: others who install it take the same lock.
exec 9>/tmp/brask-dpkg.lock
flock -w 600 9 || fail "another run holds /tmp/brask-dpkg.lock"
if dpkg-query -W -f='${Status}' brask-serwis 2>/dev/null | grep -q 'install ok installed'; then
  apt-get -o DPkg::Lock::Timeout=600 remove -y -q brask-serwis >"$tmp/apt.log" 2>&1 ||
    fail "cannot remove the brask-serwis installed before"
fi
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "./$deb" \
  >"$tmp/apt.log" 2>&1 || fail "cannot install $deb"
echo "installed $(basename "$deb") after $(seconds_since "$step_start") s"

# Polls `$2...` every 0.1 s for at most $1 seconds.
wait_for() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.1
  done
}
bus_has() {
  dbus-send --system --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# The system bus and the polkit daemon (no systemd here); ones already running are used.
if ! bus_has org.freedesktop.DBus; then
  mkdir -p /run/dbus
  rm -f /run/dbus/pid
  started_dbus=$(dbus-daemon --system --fork --print-pid)
  wait_for 10 bus_has org.freedesktop.DBus || fail "the system bus does not answer"
fi
if ! bus_has org.freedesktop.PolicyKit1; then
  /usr/lib/polkit-1/polkitd --no-debug >"$tmp/polkitd.log" 2>&1 &
  started_polkitd=$!
  wait_for 10 bus_has org.freedesktop.PolicyKit1 || fail "polkitd does not come up"
fi
pkaction --action-id pl.brask.serwis.read-smbios-table >/dev/null ||
  fail "polkit does not know the package's action"

# The normal user, with a password made for this run.
useradd -m -G sudo -s /bin/bash "$user"
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
chpasswd <<<"$user:$password"

# The virtual display, open to the user (local connections only).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
wait_for 10 grep -q . "$tmp/display" || fail "Xvfb does not start"
DISPLAY=:$(cat "$tmp/display")
export DISPLAY

# The window's process: root-only tables of the fixture, then the program as the user, stopped
# before it starts when $1 is "stop" (so that an agent is registered for it first).
cat >"$tmp/window.sh" <<'EOF'
#!/bin/bash
set -e
stop=$1 user=$2 dump=$3
mount -t tmpfs -o mode=0755 brask-tables /sys/firmware
mkdir -p /sys/firmware/dmi/tables
if [ "$(head -c 5 "$dump")" = "_SM3_" ]; then ep=24; else ep=31; fi
head -c "$ep" "$dump" >/sys/firmware/dmi/tables/smbios_entry_point
tail -c +33 "$dump" >/sys/firmware/dmi/tables/DMI
chmod 0400 /sys/firmware/dmi/tables/*
cd "/home/$user"
exec setpriv --reuid="$user" --regid="$user" --init-groups \
  env -i HOME="/home/$user" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
  LC_ALL=C.UTF-8 bash -c '[ "$0" != stop ] || kill -STOP $$; exec /usr/bin/BraskSerwis' "$stop"
EOF
chmod 755 "$tmp/window.sh"
# The agent that cancels runs as the user, from a folder of the user's.
cp .ci/cancelling-agent.py "$tmp/"
mkdir "$tmp/agent"
chown "$user:" "$tmp/agent"

root_hint="BraskSerwis: Cannot read /sys/firmware/dmi/tables/smbios_entry_point: Permission \
denied. The firmware tables can only be read by root: run the program as root (sudo)."
no_dialog="BraskSerwis: Nie można odczytać tablic oprogramowania układowego \
(/sys/firmware/dmi/tables): może je czytać tylko root, a okna z pytaniem o hasło administratora \
nie da się pokazać, bo w tej sesji nie działa agent uwierzytelniania (polkit). Uruchom agenta \
uwierzytelniania pulpitu albo uruchom program jako root (sudo)."
expected_label=$tmp/expected-label.txt
{ printf '\xEF\xBB\xBF'; LC_ALL=C.UTF-8 /usr/bin/brask label --from "$fixture" | sed 's/$/\r/'; } \
  >"$expected_label"
empty_label=$tmp/empty-label.txt
printf '\xEF\xBB\xBF\r\n\r\n\r\n' >"$empty_label"

stopped() { [ "$(awk '{print $3}' "/proc/$window/stat" 2>/dev/null)" = T ]; }
ended() { ! kill -0 "$window" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
error_line() { grep -q '^BraskSerwis: ' "$1"; }

# Starts the window with standard error to $tmp/window.err; $1: what the agent answers (the
# password, a wrong one), "cancel" for an agent whose user presses Cancel, "none" for no agent.
start_window() {
  rm -rf "/home/$user/Komputery" "$tmp/agent.log" "$tmp/registered" "$tmp/agent.pid"
  unshare -m "$tmp/window.sh" stop "$user" "$fixture" </dev/null >/dev/null 2>"$tmp/window.err" &
  window=$!
  wait_for 20 stopped || fail "the window's process did not get ready"
  if [ "$1" = cancel ]; then
    setpriv --reuid="$user" --regid="$user" --init-groups /usr/bin/python3 \
      "$tmp/cancelling-agent.py" "$window" "$tmp/agent/registered" "$tmp/agent/agent.log" &
    agent=$!
    wait_for 20 test -s "$tmp/agent/registered" || fail "the cancelling agent did not register"
  elif [ "$1" != none ]; then
    /usr/bin/python3 "$on_terminal" "$tmp/agent.log" "$tmp/agent.pid" "$1" "$tmp/registered" -- \
      setpriv --reuid="$user" --regid="$user" --init-groups \
      pkttyagent --notify-fd '{notify-fd}' --process "$window" &
    agent=$!
    wait_for 20 test -s "$tmp/registered" || fail "pkttyagent did not register"
  fi
  started=$EPOCHREALTIME
  kill -CONT "$window"
}

stop_agent() {
  [ -n "$agent" ] || return 0
  if [ -s "$tmp/agent.pid" ]; then
    kill -- "-$(cat "$tmp/agent.pid")" 2>/dev/null || true  # pkttyagent's process group
  else
    kill "$agent" 2>/dev/null || true
  fi
  wait "$agent" 2>/dev/null || true
  agent=
}

# Presses "Zapisz i zamknij" on the first tab and checks the label file against $1.
save_and_compare() {
  local w file
  wait_for 30 visible '^Brask Serwis$' || fail "$case: the window did not appear"
  w=$(xdotool search --onlyvisible --name '^Brask Serwis$' | head -n 1)
  sleep 0.5
  xdotool mousemove --window "$w" 75 115 click 1  # the first tab
  sleep 0.3
  xdotool mousemove --window "$w" 355 479 click 1  # the button across the bottom
  wait_for 20 ended || fail "$case: the window did not close after the save"
  file=$(find "/home/$user/Komputery" -maxdepth 1 -name '*.txt' 2>/dev/null | head -n 1)
  [ -n "$file" ] || fail "$case: no label file in /home/$user/Komputery"
  cmp -s "$1" "$file" || fail "$case: the label file differs: $(od -c "$file" | head -n 5)"
}

# Waits for the error line $1 within $2 seconds of the start, closes the box and checks that
# the lines are empty. $3: the file the window's standard error went to.
expect_hint() {
  local box took
  wait_for $(($2 + 5)) error_line "$3" || fail "$case: no error within $(($2 + 5)) s"
  took=$(seconds_since "$started")
  awk -v t="$took" -v max="$2" 'BEGIN { exit !(t <= max) }' ||
    fail "$case: the error came after $took s"
  grep '^BraskSerwis: ' "$3" | tr -d '\r' | grep -qxF "$1" ||
    fail "$case: the window said: $(grep '^BraskSerwis: ' "$3")"
  wait_for 20 visible '^BraskSerwis$' || fail "$case: no error box"
  box=$(xdotool search --onlyvisible --name '^BraskSerwis$' | head -n 1)
  xdotool windowfocus --sync "$box" key Return
  save_and_compare "$empty_label"
  echo "ok: $case: the hint after $took s, empty lines"
}

case="the right password"
start_window "$password"
wait_for 60 visible '^Brask Serwis$' || fail "$case: the window did not appear"
w=$(xdotool search --onlyvisible --name '^Brask Serwis$' | head -n 1)
echo "ok: $case: the window after $(seconds_since "$started") s"
sleep 0.5
xdotool mousemove --window "$w" 241 115 click 1  # the report tab reads the table again
sleep 2
[ "$(grep -c 'AUTHENTICATING FOR pl.brask.serwis.read-smbios-table' "$tmp/agent.log")" -eq 1 ] ||
  fail "$case: the agent was not asked exactly once"
save_and_compare "$expected_label"
! error_line "$tmp/window.err" || fail "$case: the window said: $(grep '^BraskSerwis: ' "$tmp/window.err")"
stop_agent
echo "ok: $case: the label file equals brask label --from as root"

case="a wrong password"
start_window "wrong-$password"
expect_hint "$root_hint" 15 "$tmp/window.err"
grep -q 'Password:' "$tmp/agent.log" || fail "$case: the agent was never asked"
grep -q 'Not authorized' "$tmp/window.err" || fail "$case: pkexec did not say \"Not authorized\""
stop_agent

case="a cancel"
start_window cancel
expect_hint "$root_hint" 10 "$tmp/window.err"
grep -q 'cancelled' "$tmp/agent/agent.log" || fail "$case: the agent was never asked"
grep -q 'Request dismissed' "$tmp/window.err" || fail "$case: pkexec did not say \"Request dismissed\""
stop_agent

case="no agent"
start_window none
expect_hint "$no_dialog" 10 "$tmp/window.err"
grep -q 'Error creating textual authentication agent' "$tmp/window.err" ||
  fail "$case: pkexec failed otherwise"

# On a terminal of its own, no agent: pkexec must not ask there.
case="on a terminal, no agent"
rm -rf "/home/$user/Komputery"
started=$EPOCHREALTIME
/usr/bin/python3 "$on_terminal" "$tmp/terminal.log" "$tmp/terminal.pid" - - -- \
  unshare -m "$tmp/window.sh" go "$user" "$fixture" &
terminal=$!
wait_for 10 test -s "$tmp/terminal.pid" || fail "$case: the terminal did not start"
window=$(cat "$tmp/terminal.pid")
expect_hint "$no_dialog" 10 "$tmp/terminal.log"
wait "$terminal" || true
! grep -qE 'AUTHENTICATING|Password' "$tmp/terminal.log" ||
  fail "$case: asked on the terminal: $(cat "$tmp/terminal.log")"

window=
echo "polkit step passed after $(seconds_since "$step_start") s (the package's removal follows)"
