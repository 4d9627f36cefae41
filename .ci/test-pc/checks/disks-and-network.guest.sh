# shellcheck shell=sh
# The machine's disks and network adapter: brask json, and what lsblk, smartctl (the serial
# number from the drive itself: without udev, sysfs holds no SATA disk's) and ip say. busybox sh
# runs its own applet of a name before any program: iproute2's ip is called by its path.
brask json >machine.json 2>json.err
lsblk -J -b -d -o NAME,MODEL,SERIAL,SIZE,TRAN,RM >lsblk.json
for disk in /sys/block/*; do
  name=${disk##*/}
  case "$name" in loop* | ram* | zram*) continue ;; esac
  # A USB disk answers SCSI commands; smartctl cannot guess the bridge.
  case "$(readlink -f "$disk/device")" in
    */usb*) smartctl -d scsi -i "/dev/$name" >"smartctl-$name.txt" 2>&1 ;;
    *) smartctl -i "/dev/$name" >"smartctl-$name.txt" 2>&1 ;;
  esac
done
/usr/bin/ip -j link show >ip-link.json
: # the checks on the host judge what was collected
