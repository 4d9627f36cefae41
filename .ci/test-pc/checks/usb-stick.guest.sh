# shellcheck shell=sh
# brask save onto a FAT USB stick through the kernel's vfat driver, as a technician runs it: a
# portable copy on the stick with BraskSerwis.ini asking for both inventory files, six saves at
# once from the fixture /fixtures/table.bin. The stick is then mounted afresh and its files
# copied here; the host checks them and the file system.
saves=6
stick=
for disk in /sys/block/sd*; do
  [ "$(cat "$disk/removable")" = 1 ] && stick=/dev/${disk##*/}
done
[ -n "$stick" ] || { echo "no removable disk"; exit 1; }
mkdir -p /mnt/stick
mount -t vfat "$stick" /mnt/stick || exit 1
cp /usr/bin/brask /mnt/stick/brask
printf '\357\273\277[Inventory]\r\n; both files, no server\r\nFiles = glpi, ocs\r\n' \
  >/mnt/stick/BraskSerwis.ini
brask label --from /fixtures/table.bin >label.txt
brask inventory --format glpi --from /fixtures/table.bin >glpi.json
brask inventory --format ocs --from /fixtures/table.bin >ocs.xml
i=1
pids=
while [ $i -le $saves ]; do
  /mnt/stick/brask save --from /fixtures/table.bin >"save.$i.out" 2>"save.$i.err" &
  pids="$pids $!"
  i=$((i + 1))
done
i=1
for pid in $pids; do
  wait "$pid"
  echo $? >"save.$i.status"
  i=$((i + 1))
done
umount /mnt/stick || exit 1
mount -t vfat -o ro "$stick" /mnt/stick || exit 1
mkdir stick
cp -a /mnt/stick/Komputery stick/
umount /mnt/stick
: # the checks on the host judge what was collected
