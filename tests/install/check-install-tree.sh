#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a Linux install holds.
# Usage: check-install-tree.sh CMAKE BUILD_DIR PREFIX VERSION MAN_PAGE(yes|no)
set -euo pipefail
cmake=$1 build=$2 prefix=$3 version=$4 man_page=$5
for tool in desktop-file-validate xmllint; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/packages/package.txt)"
    exit 77
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$tmp "$cmake" --install "$build" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
root=$tmp$prefix

expected=(bin/BraskSerwis bin/brask share/applications/BraskSerwis.desktop
          share/icons/hicolor/48x48/apps/BraskSerwis.png
          share/polkit-1/actions/pl.brask.serwis.policy share/man/man1/BraskSerwis.1.gz
          share/doc/brask-serwis/changelog.gz share/doc/brask-serwis/copyright)
[ "$man_page" = yes ] && expected+=(share/man/man1/brask.1.gz)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "$prefix/$f is not installed"
done
# Nothing else: no test programs, libraries or headers in the install tree.
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files installed: $extra"
for p in BraskSerwis brask; do
  [ -x "$root/bin/$p" ] || fail "bin/$p is not executable"
done
out=$("$root/bin/brask" --version)
[ "$out" = "brask $version" ] || fail "installed brask --version says \"$out\""

entry=$root/share/applications/BraskSerwis.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate BraskSerwis.desktop"
grep -qx 'Name=Brask Serwis' "$entry" || fail "the entry's name is not \"Brask Serwis\""
grep -qx 'Exec=BraskSerwis' "$entry" || fail "the entry does not start BraskSerwis"
grep -qx 'Icon=BraskSerwis' "$entry" || fail "the entry's icon is not the installed one"
file -b "$root/share/icons/hicolor/48x48/apps/BraskSerwis.png" | grep -q '^PNG image data, 48 x 48' ||
  fail "the icon is no 48x48 PNG"

# polkit reads the action against its DTD; pkexec picks it for exactly `<bindir>/brask dump`.
policy=$root/share/polkit-1/actions/pl.brask.serwis.policy
dtd=/usr/share/polkit-1/policyconfig-1.dtd
if [ -f "$dtd" ]; then
  xmllint --noout --nonet --dtdvalid "$dtd" "$policy" || fail "the polkit action is not valid"
else
  xmllint --noout --nonet "$policy" || fail "the polkit action is not well-formed XML"
fi
annotation() {
  xmllint --nonet --xpath "string(//action/annotate[@key='org.freedesktop.policykit.exec.$1'])" "$policy"
}
[ "$(annotation path)" = "$prefix/bin/brask" ] || fail "the action names $(annotation path), not $prefix/bin/brask"
[ "$(annotation argv1)" = dump ] || fail "the action is not limited to brask dump"
for lang in "" pl; do
  n=$(xmllint --nonet --xpath "count(//action/message[$([ -n "$lang" ] && echo "@xml:lang='$lang'" || echo "not(@xml:lang)")])" "$policy")
  [ "$n" = 1 ] || fail "the action has no message${lang:+ in $lang}"
done

if [ "$man_page" = yes ]; then
  man=$(gzip -dc "$root/share/man/man1/brask.1.gz" | sed 's/\\-/-/g')  # roff writes - as \-
  grep -q '^\.TH BRASK "1"' <<<"$man" || fail "the man page has no BRASK(1) header"
  for word in report label save structures "dump FILE|-" --from --version "brask $version"; do
    grep -qF -- "$word" <<<"$man" || fail "the man page does not mention $word"
  done
fi
echo "install tree under $prefix: ${#expected[@]} files, entry and action valid"
