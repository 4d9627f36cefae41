#!/usr/bin/env bash
# Boots the test PC once with QEMU and collects what its checks left: a q35 machine under TCG
# (the same path on every host: KVM is not used), OVMF with Secure Boot on and Microsoft's keys,
# a TPM 2.0 from swtpm, an NVMe and a SATA disk, a USB stick, a display with EDID, one e1000e
# adapter on a network that reaches nothing, the SMBIOS fields of smbios.txt, Debian's kernel and
# the initramfs of make-initramfs.sh. Waits at most TEST_PC_SECONDS (default 240) for the guest
# to power off. FIRMWARE chooses the firmware: secure-boot (the default: OVMF, Microsoft's keys
# enrolled), no-secure-boot (OVMF with its variables as shipped: Secure Boot off) or legacy
# (SeaBIOS, QEMU's own BIOS). CHECKS, a comma list of check names, runs only those.
# Usage: boot.sh KERNEL INITRAMFS STICK_IMAGE OUT_DIR
#   OUT_DIR/console.log: the guest's console; OUT_DIR/results/NAME: what check NAME left there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 4 ] || { echo "usage: $0 KERNEL INITRAMFS STICK_IMAGE OUT_DIR" >&2; exit 2; }
kernel=$1 initrd=$2 stick=$3 out=$4
seconds=${TEST_PC_SECONDS:-240}
fail() {
  echo "test-pc: $*" >&2
  if [ -s "$out/console.log" ]; then
    echo "--- the guest's console, last lines:" >&2
    tail -n 30 "$out/console.log" >&2
  fi
  exit 1
}
mkdir -p "$out"
work=$(mktemp -d)
tpm_pid=
cleanup() {
  [ -z "$tpm_pid" ] || kill "$tpm_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

firmware=()
case ${FIRMWARE:-secure-boot} in
  secure-boot | no-secure-boot)
    code=/usr/share/OVMF/OVMF_CODE_4M.ms.fd
    vars=/usr/share/OVMF/OVMF_VARS_4M.ms.fd  # Microsoft's keys enrolled: Secure Boot on
    [ "$FIRMWARE" != no-secure-boot ] || vars=/usr/share/OVMF/OVMF_VARS_4M.fd  # no keys: off
    if [ ! -f "$code" ] || [ ! -f "$vars" ]; then fail "no OVMF firmware at $code (package ovmf)"; fi
    cp "$vars" "$work/vars.fd"
    firmware=(-global "driver=cfi.pflash01,property=secure,value=on"
      -drive "if=pflash,format=raw,unit=0,file=$code,readonly=on"
      -drive "if=pflash,format=raw,unit=1,file=$work/vars.fd")
    ;;
  legacy) ;;  # no pflash: QEMU boots its SeaBIOS
  *) fail "FIRMWARE is secure-boot, no-secure-boot or legacy, not $FIRMWARE" ;;
esac

mkdir "$work/tpm"
swtpm socket --tpmstate dir="$work/tpm" --ctrl type=unixio,path="$work/tpm/sock" --tpm2 \
  --daemon --pid file="$work/tpm/pid" --log file="$out/swtpm.log"
for _ in $(seq 50); do [ -s "$work/tpm/pid" ] && break; sleep 0.1; done
tpm_pid=$(cat "$work/tpm/pid" 2>/dev/null) || fail "swtpm did not start (see $out/swtpm.log)"

truncate -s 2G "$work/nvme.img"
truncate -s 1G "$work/sata.img"
# One -smbios option a line of smbios.txt (comments start with #).
smbios=()
while IFS= read -r line; do
  smbios+=(-smbios "$line")
done < <(grep -v '^\s*#' "$here/smbios.txt" | sed '/^$/d')
# shellcheck source=.ci/test-pc/devices.sh
. "$here/devices.sh"

started=$SECONDS
set +e
timeout --kill-after=10 "$seconds" qemu-system-x86_64 -accel tcg -machine q35,smm=on -m 1024 \
  -cpu max -smp 2,sockets=1,cores=2,threads=1 -nodefaults -no-reboot -display none \
  "${firmware[@]}" \
  -chardev socket,id=chrtpm,path="$work/tpm/sock" -tpmdev emulator,id=tpm0,chardev=chrtpm \
  -device tpm-tis,tpmdev=tpm0 \
  -drive file="$work/nvme.img",if=none,id=nvdisk,format=raw \
  -device nvme,serial="$NVME_SERIAL",drive=nvdisk \
  -drive file="$work/sata.img",if=none,id=satadisk,format=raw \
  -device ide-hd,drive=satadisk,bus=ide.0,model="$SATA_MODEL",serial="$SATA_SERIAL" \
  -device qemu-xhci,id=xhci \
  -drive file="$stick",if=none,id=stick,format=raw \
  -device usb-storage,bus=xhci.0,drive=stick,removable=on,serial="$STICK_SERIAL" \
  -device VGA,edid=on \
  -nic user,restrict=on,model=e1000e,mac="$NIC_MAC" \
  "${smbios[@]}" \
  -serial file:"$out/console.log" -serial file:"$work/results.txt" \
  -kernel "$kernel" -initrd "$initrd" \
  -append "console=ttyS0 panic=-1 quiet loglevel=4 brask.wait=$WAIT_FOR${CHECKS:+ brask.checks=$CHECKS}" \
  </dev/null >"$out/qemu.log" 2>&1
status=$?
set -e
took=$((SECONDS - started))
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  fail "the guest did not power off within $seconds s (TEST_PC_SECONDS)"
fi
[ "$status" -eq 0 ] || fail "qemu ended with $status after $took s: $(tail -n 5 "$out/qemu.log")"
grep -q 'test-pc: results sent' "$out/console.log" || fail "the guest powered off without sending its results"
rm -rf "$out/results"
mkdir "$out/results"
# The firmware writes to every serial port too: the results are the lines between the markers.
tr -d '\r' <"$work/results.txt" | sed -n '/test-pc-results-begin$/,/^test-pc-results-end$/{//!p}' |
  base64 -d | tar -xf - -C "$out/results" ||
  { cp "$work/results.txt" "$out/"; fail "the results the guest sent are no tar archive (results.txt)"; }
echo "test-pc: booted, checked and powered off in $took s"
