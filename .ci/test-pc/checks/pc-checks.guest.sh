# shellcheck shell=sh
# What a technician checks before the PC leaves: brask json's disk health, displays, firmware
# security and Windows 11 verdict, timed, and what smartctl, mokutil and edid-decode say of the
# same devices; the TPM's version as the kernel states it.
start=$(cut -d' ' -f1 /proc/uptime)
brask json >machine.json 2>json.err
end=$(cut -d' ' -f1 /proc/uptime)
echo "$start $end" >json-time.txt
for disk in /sys/block/nvme*n* /sys/block/sd*; do
  [ -e "$disk" ] || continue
  name=${disk##*/}
  case "$(readlink -f "$disk/device")" in */usb*) continue ;; esac
  smartctl --json -H -A "/dev/$name" >"smartctl-$name.json" 2>&1
done
mokutil --sb-state >mokutil.txt 2>&1
for edid in /sys/class/drm/*/edid; do
  [ -e "$edid" ] || continue
  output=${edid%/edid}
  output=${output##*/}
  cat "$edid" >"edid-$output.bin"
  [ -s "edid-$output.bin" ] || continue  # an output without a monitor
  edid-decode "edid-$output.bin" >"edid-decode-$output.txt" 2>&1
done
cat /sys/class/tpm/tpm0/tpm_version_major >tpm-version.txt 2>&1
:
