#!/usr/bin/env bash
# `brask label` and `brask save` on this machine and on every real table. save must write the
# very lines label prints into Komputery/ beside the program: under a UTF-8 locale, a BOM and
# each line ended by CR LF. The program is copied to a scratch folder so its Komputery is too.
# Without settings the label has three lines; with BraskSerwis.ini's [Label] Disk = yes beside
# the program a fourth, the main disk's ("Dysk: " alone for a table from a file).
set -euo pipefail
cd "$(dirname "$0")/../.."
fixtures=../shared/fixtures/smbios
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "${BUILD_DIR:-build}/src/cli/brask" "$tmp/brask"
export LC_ALL=C.UTF-8

lines=3
check() {
  "$tmp/brask" label "$@" >"$tmp/label.txt"
  [ "$(wc -l <"$tmp/label.txt")" -eq "$lines" ] || { echo "label $*: not $lines lines"; exit 1; }
  sed -n 3p "$tmp/label.txt" | grep -q '^Karta graficzna: ' || { echo "label $*: no graphics line"; exit 1; }
  if [ "$lines" -eq 4 ]; then
    disk=$(sed -n 4p "$tmp/label.txt")
    if [ $# -gt 0 ]; then
      [ "$disk" = "Dysk: " ] || { echo "label $*: the disk line of a file is \"$disk\""; exit 1; }
    else
      [[ $disk == "Dysk: "?* ]] || { echo "label: the disk line is \"$disk\""; exit 1; }
    fi
  fi
  path=$("$tmp/brask" save "$@")
  [ "$(dirname "$path")" = "$tmp/Komputery" ] || { echo "save $*: wrote $path"; exit 1; }
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$tmp/label.txt"; } | cmp - "$path" ||
    { echo "save $*: the file differs from the printed lines"; exit 1; }
  rm "$path"
  echo "ok: ${*:-this machine}: $(head -c 60 "$tmp/label.txt" | head -n 1)"
}

check
if [ -d "$fixtures" ]; then
  for f in "$fixtures"/*; do
    case "$f" in *.md) continue ;; esac
    check --from "$f"
  done
else
  echo "no fixtures at $fixtures: only this machine checked"
fi

printf '\xEF\xBB\xBF[Label]\r\n; the main disk below the graphics card\r\nDisk = yes\r\n' >"$tmp/BraskSerwis.ini"
lines=4
check
echo "ok: with [Label] Disk = yes, this machine's fourth line: $(sed -n 4p "$tmp/label.txt")"
if [ -d "$fixtures" ]; then check --from "$fixtures/VMWare.bin"; fi

# A wrong value: the three lines, and one warning naming the file, the line and the value.
printf '[Label]\nDisk = tak\n' >"$tmp/BraskSerwis.ini"
"$tmp/brask" label >"$tmp/label.txt" 2>"$tmp/err"
[ "$(wc -l <"$tmp/label.txt")" -eq 3 ] || { echo "label with a wrong Disk value: not three lines"; exit 1; }
grep -qx "brask: warning: Settings file \"$tmp/BraskSerwis.ini\", line 2: Disk \"tak\": write yes or no" "$tmp/err" ||
  { echo "label with a wrong Disk value: $(cat "$tmp/err")"; exit 1; }
echo "ok: a wrong Disk value gives three lines and: $(grep Disk "$tmp/err")"
