#!/usr/bin/env bash
# `brask label` and `brask save` on this machine and on every real table. save must write the
# very lines label prints into Komputery/ beside the program: under a UTF-8 locale, a BOM and
# each line ended by CR LF. The program is copied to a scratch folder so its Komputery is too.
set -euo pipefail
cd "$(dirname "$0")/../.."
fixtures=../shared/fixtures/smbios
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "${BUILD_DIR:-build}/src/cli/brask" "$tmp/brask"
export LC_ALL=C.UTF-8

check() {
  "$tmp/brask" label "$@" >"$tmp/label.txt"
  [ "$(wc -l <"$tmp/label.txt")" -eq 3 ] || { echo "label $*: not three lines"; exit 1; }
  grep -q '^Karta graficzna: ' "$tmp/label.txt" || { echo "label $*: no graphics line"; exit 1; }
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
