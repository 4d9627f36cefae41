#!/usr/bin/env bash
# Tests the Windows build (scripts/build-windows.sh) under Wine, with a display from Xvfb and
# the Polish locale (ANSI code page 1250):
#   1. the cross-compiled GoogleTest programs through ctest;
#   2. brask.exe report/label/json/inventory --from on every real table, byte for byte as the
#      Linux brask, and the three documents (OCS XML, GLPI JSON, brask json) of a machine whose
#      texts need escaping, byte for byte as the Linux build writes them;
#   3. brask.exe json on this machine: whatever Wine's WMI states of the computer, its system,
#      disks and network adapters, a JSON document without an error, within a bound;
#   4. BraskSerwis.exe end to end: the window without an error box (Wine's WMI holds no table
#      here: both lines say "Nie wykryto."), both tabs, Polish text typed into the three lines,
#      the button, and the label file beside the program in code page 1250 with CR LF.
# Screenshots of both tabs go to $SCREENSHOT_DIR (default build-win/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/${WIN_BUILD_DIR:-build-win}
LINUX_BRASK=$ROOT/${BUILD_DIR:-build}/src/cli/brask
FIXTURES=$ROOT/../shared/fixtures/smbios
SHOTS=${SCREENSHOT_DIR:-$BUILD/screenshots}
[[ $SHOTS = /* ]] || SHOTS=$ROOT/$SHOTS

if [ -z "${BRASK_UNDER_XVFB:-}" ]; then
  if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
    localedef -i pl_PL -f UTF-8 pl_PL.UTF-8  # without it Wine falls back to code page 1252
  fi
  # The Wine server must start inside the display, or later windows get none.
  export BRASK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

export LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$BUILD/prefix

step() { echo "--- $* ($SECONDS s)"; }
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

step "Wine prefix $WINEPREFIX"
timeout 120 wineboot -i >/dev/null 2>&1
# A crashing program must end, not wait in a dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
wineserver -f -p >/dev/null 2>&1 &
WSPID=$!
trap 'wineserver -k 2>/dev/null || true; wait $WSPID 2>/dev/null || true' EXIT
# Wine's services start now, away from the tests' output pipes.
wine cmd /c exit </dev/null >/dev/null 2>&1

step "unit tests under Wine"
# One at a time: side by side on two cores, Wine's WMI answers the machine-facts tests after
# their 15 s bounds.
(cd "$BUILD" && timeout 900 ctest --output-on-failure)

step "brask.exe against the Linux brask on every real table (report, label, json, inventory)"
compared=0
if [ -d "$FIXTURES" ]; then
  [ -x "$LINUX_BRASK" ] || fail "no Linux brask at $LINUX_BRASK (run scripts/setup.sh first)"
  # Side by side, as many as there are cores: each is a process of its own that reads a file
  # (no WMI), and one after another they took most of this step's time. Each writes "same" or
  # its difference to a file of its own.
  results=$BUILD/compared running=()
  rm -rf "$results"
  mkdir -p "$results"
  compare() {
    local table=$1 command=$2 expected actual
    # $command is split on purpose: "json --compact" is the command and its option.
    # shellcheck disable=SC2086
    expected=$("$LINUX_BRASK" $command --from "$table"; echo x)
    # A file or pipe gets CR LF line ends from a Windows program.
    # shellcheck disable=SC2086
    actual=$(wine "$BUILD/src/cli/brask.exe" $command --from "Z:$table" 2>&1 </dev/null | sed 's/\r$//'; echo x)
    if [ "$expected" = "$actual" ]; then
      echo same
    else
      echo "brask.exe $command --from $(basename "$table") differs: $(diff <(echo "$expected") <(echo "$actual") | head -5)"
    fi
  }
  for table in "$FIXTURES"/*; do
    [ "${table##*.}" = md ] && continue
    for command in report label json "json --compact" "inventory --format glpi" \
      "inventory --format ocs"; do
      if [ "${#running[@]}" -ge "$(nproc)" ]; then  # the Wine server is a job too: wait by id
        wait -n -p ended "${running[@]}" || true
        for i in "${!running[@]}"; do [ "${running[i]}" != "$ended" ] || unset 'running[i]'; done
      fi
      compared=$((compared + 1))
      compare "$table" "$command" >"$results/$compared.txt" &
      running+=($!)
    done
  done
  [ "${#running[@]}" -eq 0 ] || wait "${running[@]}" || true
  for result in "$results"/*.txt; do
    outcome=$(cat "$result")
    # A comparison that ended before it could say "same" failed too.
    [ "$outcome" = same ] || fail "${outcome:-comparison ${result##*/} ended without a result}"
  done
  echo "$compared outputs identical"
else
  echo "no fixtures at $FIXTURES: comparison skipped"
fi

step "the documents of texts that need escaping, Linux and Windows byte for byte"
linux_samples=$ROOT/${BUILD_DIR:-build}/tests/inventory/document_samples
[ -x "$linux_samples" ] || fail "no Linux document_samples at $linux_samples (run scripts/setup.sh first)"
rm -rf "$BUILD/samples-linux" "$BUILD/samples-windows"
"$linux_samples" "$BUILD/samples-linux"
wine "$BUILD/tests/inventory/document_samples.exe" "Z:$BUILD/samples-windows" </dev/null
written=$(find "$BUILD/samples-linux" -type f | wc -l)
[ "$written" -gt 0 ] || fail "document_samples wrote no document"
diff -r "$BUILD/samples-linux" "$BUILD/samples-windows" >"$BUILD/samples.diff" ||
  fail "the documents differ between Linux and Windows: $(head -5 "$BUILD/samples.diff")"
echo "$written documents identical"

step "brask.exe with standard output full, and with a reader that stops early"
set +eo pipefail
err=$(wine "$BUILD/src/cli/brask.exe" --help 2>&1 >/dev/full)
status=$?
if ! { [ "$status" -eq 1 ] && [[ $err == "brask: cannot write to standard output: "* ]] && [[ $err != *$'\n'* ]]; }; then
  fail "brask.exe --help >/dev/full: exit $status, \"$err\" instead of exit 1 and one line"
fi
if [ -f "$FIXTURES/VMWare.bin" ]; then  # a report larger than the pipe's buffer
  wine "$BUILD/src/cli/brask.exe" report --from "Z:$FIXTURES/VMWare.bin" 2>"$BUILD/head.err" |
    head -c 1 >/dev/null
  status=${PIPESTATUS[0]}
  err=$(cat "$BUILD/head.err")
  if [ "$status" -ne 0 ] || [ -n "$err" ]; then
    fail "brask.exe report | head: exit $status, \"$err\" instead of a quiet exit 0"
  fi
fi
set -eo pipefail
echo "a full disk is an error, a reader that stops early is none"

step "brask.exe json on this machine: Wine's WMI"
# Each source's rows come within WMI's row timeout (20 s); a source that fails is one warning
# line, which Wine's WMI gives no cause for here. Wine fills a class's rows inside ExecQuery
# itself, so a query it cannot finish (Win32_DiskDrive while a mount of the system hangs) is
# bounded only by this step's timeout.
set +e
started=$SECONDS
timeout 60 wine "$BUILD/src/cli/brask.exe" json >"$BUILD/machine.json" 2>"$BUILD/machine.err"
status=$?
set -e
took=$((SECONDS - started))
[ "$status" -eq 0 ] || fail "brask.exe json: exit $status after $took s: $(head -3 "$BUILD/machine.err")"
[ "$took" -le 45 ] || fail "brask.exe json took $took s"
# Without a firmware table here, the one warning that says so is all standard error may hold.
if grep -v "shows no SMBIOS table" "$BUILD/machine.err" | grep -q .; then
  fail "brask.exe json warns: $(head -3 "$BUILD/machine.err")"
fi
python3 - "$BUILD/machine.json" "$ROOT/docs/brask-json.schema.json" <<'PY' ||
import json, sys
import jsonschema
doc = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator(json.load(open(sys.argv[2], encoding="utf-8"))).validate(doc)
for key in ("disks", "network_adapters", "structures"):
    assert isinstance(doc.get(key), list), "no list %s" % key
# Wine answers both classes: the computer's name and the system's caption are there.
assert doc.get("computer", {}).get("host_name"), "no host name"
assert doc.get("operating_system", {}).get("name"), "no system name"
for adapter in doc["network_adapters"]:
    assert adapter["physical"] and adapter.get("mac_address"), adapter
print("SMBIOS %s, %d structures; computer %s; %s %s; %d disks; %d network adapters" % (
    doc["smbios_version"], len(doc["structures"]), doc["computer"]["host_name"],
    doc["operating_system"]["name"], doc["operating_system"].get("version", "-"),
    len(doc["disks"]), len(doc["network_adapters"])))
PY
  fail "brask.exe json: not the document of Wine's WMI"
echo "brask.exe json in $took s"

step "BraskSerwis.exe end to end"
# Polish letters and a blank in the folder: the label file goes beside the program, whatever its path.
e2e=$BUILD/e2e
folder="$e2e/Serwis łódź"
rm -rf "$e2e"
mkdir -p "$folder" "$SHOTS"
cp "$BUILD/src/app/win32/BraskSerwis.exe" "$folder/"

# The lines to type: a real machine's label (Polish letters in "Pamięć" and "Wątki").
if [ -f "$FIXTURES/Asus-UX307LA.bin" ]; then
  mapfile -t lines < <(wine "$BUILD/src/cli/brask.exe" label --from "Z:$FIXTURES/Asus-UX307LA.bin" | sed 's/\r$//')
  lines[2]="Karta graficzna: Intel(R) HD Graphics 5500 – wpisane ręcznie"
else
  lines=("Procesor: Zażółć" "Pamięć: 8 GB - 1600 MHz" "Karta graficzna: gęślą jaźń")
fi
[ "${#lines[@]}" -eq 3 ] || fail "expected three label lines, got ${#lines[@]}"

xdo() { xdotool "$@" 2>/dev/null; }
# The first visible window whose title matches, within $2 seconds.
wait_window() {
  local id i
  for ((i = 0; i < $2 * 5; i++)); do
    id=$(xdo search --onlyvisible --name "$1" | head -1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# No standard error box (titled with the program's name) within a few seconds.
no_error_box() {
  if wait_window '^BraskSerwis$' 3 >/dev/null; then fail "an error box after $1"; fi
}

started=$SECONDS
(cd "$folder" && exec wine BraskSerwis.exe >/dev/null 2>&1) &
app=$!

main=$(wait_window '^Brask Serwis$' 60) || fail "the main window did not appear"
echo "window after $((SECONDS - started)) s"
# No table is no error: the lines say "Nie wykryto." (the screenshot shows them).
no_error_box "the start"
eval "$(xdo getwindowgeometry --shell "$main")"
[ "$WIDTH"x"$HEIGHT" = 710x506 ] || fail "client area ${WIDTH}x$HEIGHT, not 710x506"

sleep 0.5
import -window "$main" "$SHOTS/win32-tab1-start.png"
# Second page by keyboard: the report's sections say what they did not find.
xdo mousemove --window "$main" 20 112 click 1 # the first tab: focus on the tab control
xdo key ctrl+Tab
no_error_box "opening the second page"
import -window "$main" "$SHOTS/win32-tab2.png"

xdo key ctrl+Tab
sleep 0.5
# Keyboard order from the tab control: button, memory, processor, graphics card.
xdo key Tab Tab
sleep 0.3
xdo type --delay 150 "${lines[1]}"
xdo key Tab
xdo type --delay 150 "${lines[0]}"
xdo key Tab
xdo type --delay 150 "${lines[2]}"
sleep 0.5
import -window "$main" "$SHOTS/win32-tab1.png"
xdo key shift+Tab shift+Tab shift+Tab space

for ((i = 0; i < 100; i++)); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "the window did not close after saving"

shopt -s nullglob
files=("$folder"/Komputery/*.txt)
[ "${#files[@]}" -eq 1 ] || fail "expected one label file in $folder/Komputery, found ${#files[@]}"
name=$(basename "${files[0]}")
[[ $name =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}_[0-9]{2}_[0-9]{2}\.txt$ ]] || fail "file name $name"
expected=$(printf '%s\r\n' "${lines[@]}" | iconv -f UTF-8 -t CP1250 | od -An -tx1 -v)
actual=$(od -An -tx1 -v "${files[0]}")
[ "$expected" = "$actual" ] || fail "label file $name holds other bytes than the typed lines in code page 1250"
echo "label file $name: the three typed lines in code page 1250 with CR LF"
echo "screenshots: $SHOTS/win32-tab1-start.png $SHOTS/win32-tab1.png $SHOTS/win32-tab2.png"
step "Windows tests passed"
