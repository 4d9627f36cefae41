#!/usr/bin/env bash
# `brask report --from` on every real table: it succeeds, writes all thirteen section titles as
# valid UTF-8, and a bare copy of a table (--smbios-version) gives the very same report.
set -euo pipefail
cd "$(dirname "$0")/../.."
brask=${BUILD_DIR:-build}/src/cli/brask
fixtures=../shared/fixtures/smbios
if [ ! -d "$fixtures" ]; then
  echo "no fixtures at $fixtures: skipped"
  exit 0
fi

titles=("System Information" "Base Board Information" "Enclosure Information" "Bios Information"
        "Processor Information" "Memory Device Information" "System Slot Information"
        "Graphics Card Information" "BIOS Language Information" "Port Connector Information"
        "Battery Information" "Physical Memory Array Information")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for f in "$fixtures"/*; do
  case "$f" in *.md) continue ;; esac
  "$brask" report --from "$f" >"$tmp/report.txt"
  iconv -f UTF-8 -t UTF-8 "$tmp/report.txt" >/dev/null
  for t in "${titles[@]}"; do
    grep -qxF "$t" "$tmp/report.txt" || { echo "$f: no line \"$t\""; exit 1; }
  done
  grep -q "^SMBIOS Version [0-9]*\.[0-9]*$" "$tmp/report.txt" || { echo "$f: no version line"; exit 1; }
  echo "$f: $(wc -l <"$tmp/report.txt") lines"
done

# The table of a dmidecode --dump-bin file starts at 20h; read bare, it needs its version.
tail -c +33 "$fixtures/VMWare.bin" >"$tmp/bare.bin"
diff <("$brask" report --from "$fixtures/VMWare.bin") \
     <("$brask" report --from "$tmp/bare.bin" --smbios-version 2.7) >/dev/null ||
  { echo "bare table with --smbios-version 2.7 gives another report"; exit 1; }
echo "bare table: same report"

# The user's locale gives the decimal separator; the fixed "®" stays ® whatever the code set.
mkdir -p "$tmp/locales"
localedef -i pl_PL -f UTF-8 "$tmp/locales/pl_PL.UTF-8"
localedef -i pl_PL -f ISO-8859-2 "$tmp/locales/pl_PL.ISO-8859-2"
# Set by LC_ALL, by LANG alone, or by the one part that holds the separators.
for setting in LC_ALL=pl_PL.UTF-8:0,90 LC_ALL=pl_PL.ISO-8859-2:0,90 LC_ALL=C:0.90 \
    LANG=pl_PL.ISO-8859-2:0,90 "LANG=C LC_NUMERIC=pl_PL.UTF-8:0,90"; do
  locale=${setting%%:*} voltage=${setting#*:}
  # shellcheck disable=SC2086  # $locale: one or two assignments
  out=$(env -u LC_ALL -u LANG -u LC_CTYPE -u LC_NUMERIC LOCPATH="$tmp/locales" $locale \
    "$brask" report --from "$fixtures/Asus-UX307LA.bin")
  grep -qxF "Voltaje            $voltage" <<<"$out" ||
    { echo "$locale: no voltage $voltage"; exit 1; }
  grep -qxF "Familiy            Intel® Core i7 processor" <<<"$out" ||
    { echo "$locale: family text lost its ®"; exit 1; }
done
echo "locales: separators and fixed texts as expected"
