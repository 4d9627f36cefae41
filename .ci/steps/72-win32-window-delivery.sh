#!/usr/bin/env bash
# The Win32 window delivering the machine on "Zapisz i zamknij", under Wine on a virtual display:
# BraskSerwis.exe with BraskSerwis.ini beside it (Server= the real OCS Inventory NG server of
# scripts/ocs-server.sh, on 127.0.0.1 only; Files=glpi). The button saves the label, writes the
# GLPI file beside it, sends through WinHTTP while the window waits, and closes; the machine is
# then in the server's database. Wine's WMI has no SMBIOS table here: the machine is known by
# the facts Wine states, its device id made from the host name.
# Needs the Windows build (scripts/build-windows.sh) and its Wine prefix (the Windows step,
# scripts/test-windows.sh, makes both).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BUILD=$ROOT/${WIN_BUILD_DIR:-build-win}
EXE=$BUILD/src/app/win32/BraskSerwis.exe
[ -f "$EXE" ] || { echo "72: no $EXE (the Windows step builds it)"; exit 1; }
[ -d "$BUILD/prefix" ] || { echo "72: no Wine prefix at $BUILD/prefix (the Windows step makes it)"; exit 1; }

if [ -z "${BRASK_UNDER_XVFB:-}" ]; then
  export WINEPREFIX=$BUILD/prefix
  wineserver -k 2>/dev/null || true  # the Wine server must start inside the display
  export BRASK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

export LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$BUILD/prefix
tmp=$(mktemp -d)
app=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "72: $*" >&2
  exit 1
}
xdo() { xdotool "$@" 2>/dev/null; }
# shellcheck source=.ci/window-delivery.sh
. .ci/window-delivery.sh

url=$(bash scripts/ocs-server.sh start 2>/dev/null | tail -n 1)
folder=$tmp/stick
mkdir "$folder"
cp "$EXE" "$folder/"
printf '[Inventory]\r\nServer = %s\r\nFiles = glpi\r\n' "$url" >"$folder/BraskSerwis.ini"

started=$SECONDS
(cd "$folder" && exec wine BraskSerwis.exe >/dev/null 2>&1) &
app=$!
main=
for _ in $(seq 300); do
  main=$(xdo search --onlyvisible --name '^Brask Serwis$' | head -n 1) || true
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || fail "the window did not appear within 60 s"
sleep 1
# Keyboard order from the tab control: the button first.
xdo mousemove --window "$main" 20 112 click 1
xdo key Tab space
for _ in $(seq 450); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$app" 2>/dev/null; then
  import -window root "$tmp/screen.png" 2>/dev/null || true
  fail "the window did not close within 90 s of the button"
fi
app=

check_window_delivery "$folder"
name=$(bash scripts/ocs-server.sh sql "SELECT NAME FROM hardware WHERE DEVICEID='$deviceid'")
echo "ok: BraskSerwis.exe saved $label, wrote $glpi and delivered $deviceid ($name) in $((SECONDS - started)) s"
