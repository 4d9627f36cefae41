# shellcheck shell=bash
# Sourced by the test PC step with the check's results in the current folder: each of the six
# saves printed its label file and both inventory files, each file is whole (what brask label
# and brask inventory print for the same table), the names are distinct, the folder holds
# nothing else, and fsck.fat finds the stick's file system clean after the guest shut down.
saves=6
entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort; }
expected=
for i in $(seq "$saves"); do
  [ "$(cat "save.$i.status")" = 0 ] || fail "FAT: save $i failed: $(cat "save.$i.err")"
  mapfile -t printed <"save.$i.out"
  [ "${#printed[@]}" -eq 3 ] || fail "FAT: save $i printed ${#printed[@]} lines: ${printed[*]}"
  stem=${printed[0]%.txt}
  if [ "${printed[1]}" != "$stem.json" ] || [ "${printed[2]}" != "$stem.xml" ]; then
    fail "FAT: save $i wrote ${printed[*]}"
  fi
  [[ $stem == /mnt/stick/Komputery/* ]] || fail "FAT: save $i wrote outside the stick's Komputery: $stem"
  file=${stem#/mnt/stick/Komputery/}
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' label.txt; } | cmp -s - "stick/Komputery/$file.txt" ||
    fail "FAT: $file.txt is not the label whole"
  cmp -s glpi.json "stick/Komputery/$file.json" || fail "FAT: $file.json is not the GLPI document whole"
  cmp -s ocs.xml "stick/Komputery/$file.xml" || fail "FAT: $file.xml is not the OCS document whole"
  expected+="$file.json"$'\n'"$file.txt"$'\n'"$file.xml"$'\n'
done
[ "$(entries stick/Komputery)" = "$(printf '%s' "$expected" | LC_ALL=C sort)" ] ||
  fail "FAT: the folder holds other than the $saves saves' files: $(entries stick/Komputery | tr '\n' ' ')"
fsck.fat -n "$STICK_IMAGE" >fsck.log 2>&1 || fail "FAT: fsck after the saves: $(cat fsck.log)"
if grep -v -e '^fsck.fat' -e 'files, .* clusters$' fsck.log | grep -q .; then
  fail "FAT: fsck after the saves: $(cat fsck.log)"
fi
echo "ok: FAT: $saves saves at once, each label with its GLPI and OCS files whole under names of its own, fsck.fat clean"
