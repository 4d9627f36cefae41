#!/usr/bin/env bash
# What a save delivers beside the label file and to the shop's server, end to end:
#  1. brask save on an exFAT file system, as on a technician's USB stick (an image file mounted
#     through exfat-fuse): several saves at once, each label with its GLPI and OCS files, whole,
#     under distinct names, nothing else left; fsck finds the file system clean. (FAT, which
#     this machine's kernel cannot mount, is checked the same way on the test PC:
#     .ci/test-pc/checks/usb-stick.*.)
#  2. The Qt window on a virtual display with BraskSerwis.ini beside it and a real OCS Inventory
#     NG server (scripts/ocs-server.sh): the button saves the label, writes the GLPI file, and the
#     machine is in the server's database. With the server stopped: the label is saved, the
#     error box shows, the OCS document is kept, and the window closes once the box is dismissed.
# Needs root (mounts, the server), a build (BUILD_DIR, default build) and the packages of
# scripts/packages/ (usb-stick.txt, ocs.txt, qt.txt).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${BUILD_DIR:-build}")
fixture=$(realpath ../shared/fixtures/smbios/VMWare.bin 2>/dev/null || true)
[ -f "$fixture" ] || { echo "75: no SMBIOS fixtures beside the repository: nothing to save"; exit 1; }

if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
    bash "$0" "$@"
fi

export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
mounts=()
loops=()
server_started=
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || fusermount -u "$m" 2>/dev/null || true; done
  for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null || true; done
  [ -z "$server_started" ] || bash scripts/ocs-server.sh stop >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "75: $*" >&2
  exit 1
}
# shellcheck source=.ci/window-delivery.sh
. .ci/window-delivery.sh

# ---- 1. brask save onto exFAT -----------------------------------------------------------
saves=6

# Every entry of a folder, hidden ones too, one a line.
entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort; }

check_stick() {
  local kind=$1 stick=$2
  cp "$build/src/cli/brask" "$stick/brask"
  printf '\xEF\xBB\xBF[Inventory]\r\n; both files, no server\r\nFiles = glpi, ocs\r\n' \
    >"$stick/BraskSerwis.ini"
  "$build/src/cli/brask" label --from "$fixture" | sed 's/$/\r/' >"$tmp/label.txt"
  "$build/src/cli/brask" inventory --format glpi --from "$fixture" >"$tmp/glpi.json"
  "$build/src/cli/brask" inventory --format ocs --from "$fixture" >"$tmp/ocs.xml"

  # Several saves in the same second: each must get a label of its own.
  local pids=() i
  for i in $(seq "$saves"); do
    "$stick/brask" save --from "$fixture" >"$tmp/out.$i" 2>"$tmp/err.$i" &
    pids+=($!)
  done
  for i in $(seq "$saves"); do
    wait "${pids[$((i - 1))]}" || fail "$kind: save $i failed: $(cat "$tmp/err.$i")"
  done

  local labels
  labels=$(find "$stick/Komputery" -mindepth 1 -maxdepth 1 -name '*.txt' | wc -l)
  [ "$labels" -eq "$saves" ] || fail "$kind: $labels label files for $saves saves: $(entries "$stick/Komputery")"
  local expected=
  for i in $(seq "$saves"); do
    mapfile -t printed <"$tmp/out.$i"
    [ "${#printed[@]}" -eq 3 ] || fail "$kind: save $i printed ${#printed[@]} lines: ${printed[*]}"
    local label=${printed[0]} stem=${printed[0]%.txt}
    if [ "${printed[1]}" != "$stem.json" ] || [ "${printed[2]}" != "$stem.xml" ]; then
      fail "$kind: save $i wrote ${printed[*]}"
    fi
    { printf '\xEF\xBB\xBF'; cat "$tmp/label.txt"; } | cmp -s - "$label" ||
      fail "$kind: $label is not the label whole"
    cmp -s "$tmp/glpi.json" "$stem.json" || fail "$kind: $stem.json is not the GLPI document whole"
    cmp -s "$tmp/ocs.xml" "$stem.xml" || fail "$kind: $stem.xml is not the OCS document whole"
    expected+="$(basename "$label")"$'\n'"$(basename "$stem").json"$'\n'"$(basename "$stem").xml"$'\n'
  done
  [ "$(entries "$stick/Komputery")" = "$(printf '%s' "$expected" | LC_ALL=C sort)" ] ||
    fail "$kind: the folder holds more than the saves wrote: $(entries "$stick/Komputery")"
  echo "ok: $kind: $saves saves at once, $(entries "$stick/Komputery" | head -n 3 | tr '\n' ' ')..."
}

# exFAT: exfat-fuse, run as root, mounts a block device only: the image through a loop device.
truncate -s 64M "$tmp/exfat.img"
mkfs.exfat -L BRASK "$tmp/exfat.img" >/dev/null
mkdir "$tmp/exfat"
if ! loop=$(losetup --find --show "$tmp/exfat.img" 2>"$tmp/losetup.log"); then
  fail "exFAT: no loop device for the image ($(cat "$tmp/losetup.log")): exfat-fuse needs one when run as root"
fi
loops+=("$loop")
mount.exfat-fuse "$loop" "$tmp/exfat" >/dev/null
mounts+=("$tmp/exfat")
check_stick exFAT "$tmp/exfat"
umount "$tmp/exfat"
mounts=()
fsck.exfat -n "$loop" >"$tmp/fsck.log" 2>&1 || fail "exFAT: fsck after the saves: $(cat "$tmp/fsck.log")"
losetup -d "$loop"
loops=()

# ---- 2. The window and the real server --------------------------------------------------
server=$(bash scripts/ocs-server.sh start | tail -n 1)
server_started=1

# A portable copy of the window with its settings; the program reads the fixture's tables where
# the kernel keeps them, in a private mount namespace, as scripts/screenshots.sh does.
stick=$tmp/window
mkdir "$stick"
cp "$build/src/app/qt/BraskSerwis" "$stick/BraskSerwis"
start_window() {
  # shellcheck disable=SC2016  # the inner script expands its own arguments
  (exec unshare -m bash -c '
    set -e
    mount -t tmpfs brask-tables /sys/firmware
    mkdir -p /sys/firmware/dmi/tables
    dump=$1
    if [ "$(head -c 5 "$dump")" = "_SM3_" ]; then ep_len=$(od -An -tu1 -j6 -N1 "$dump"); else ep_len=$(od -An -tu1 -j5 -N1 "$dump"); fi
    head -c $((ep_len)) "$dump" > /sys/firmware/dmi/tables/smbios_entry_point
    tail -c +33 "$dump" > /sys/firmware/dmi/tables/DMI
    exec "$2"' brask-tables "$fixture" "$stick/BraskSerwis") &
  window_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brask Serwis$' | head -n1) ||
    fail "the window did not appear within 30 s"
  sleep 1
  # "Zapisz i zamknij" spans the bottom of the first page.
  xdotool mousemove --window "$window" 355 480 click 1
}
# Waits up to $1 seconds for the window's program to end.
window_ends() {
  local i
  for i in $(seq "$1"); do
    kill -0 "$window_pid" 2>/dev/null || return 0
    sleep 1
  done
  return 1
}

printf '[Inventory]\r\nServer = %s\r\nFiles = glpi\r\n' "$server" >"$stick/BraskSerwis.ini"
start_window
window_ends 90 || { import -window root "$tmp/screen.png" || true; fail "the window did not close after the save"; }
check_window_delivery "$stick"
serial=$(bash scripts/ocs-server.sh sql "SELECT b.SSN FROM bios b JOIN hardware h ON h.ID = b.HARDWARE_ID WHERE h.DEVICEID='$deviceid'")
expected_serial=$("$build/src/cli/brask" inventory --format ocs --from "$fixture" |
  /usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; print(E.parse(sys.stdin).find("CONTENT/BIOS/SSN").text or "")')
[ "$serial" = "$expected_serial" ] || fail "the server's serial number \"$serial\" is not the table's \"$expected_serial\""
echo "ok: the window saved $label, wrote $glpi and delivered $deviceid (serial $serial)"

# The server stopped: label saved, the error box, the OCS document kept; closed once dismissed.
bash scripts/ocs-server.sh stop >/dev/null
server_started=
rm -rf "$stick/Komputery"
start_window
timeout 30 xdotool search --sync --onlyvisible --name '^BraskSerwis$' >/dev/null ||
  { import -window root "$tmp/screen.png" || true; fail "no error box after the failed send"; }
mapfile -t written < <(cd "$stick/Komputery" && ls -A)
if ! { [ "${#written[@]}" -eq 3 ] && [[ ${written[0]} == *.json ]] && [[ ${written[1]} == *.txt ]] &&
  [[ ${written[2]} == *.xml ]]; }; then
  fail "with the server stopped the window left ${written[*]}"
fi
grep -q "<DEVICEID>$deviceid</DEVICEID>" "$stick/Komputery/${written[2]}" ||
  fail "the kept OCS document is not this machine's"
kill -0 "$window_pid" 2>/dev/null || fail "the window closed before its error box was dismissed"
# The box is modal and has the focus (the name also matches a hidden window of Qt's).
xdotool key Return
window_ends 30 || fail "the window did not close once the error box was dismissed"
echo "ok: server stopped: ${written[1]} saved, the error box shown, ${written[2]} kept"
