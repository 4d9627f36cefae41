#!/usr/bin/env bash
# The test PC: a QEMU guest with what CI's machines lack (a live SMBIOS table, NVMe and SATA
# disks, a USB stick, a TPM, Secure Boot, a display with EDID, a network adapter), booting
# Debian's kernel with an initramfs of our own that holds brask as the Debian package installs
# it and the reference tools (.ci/test-pc/). Every check is two halves in .ci/test-pc/checks:
# NAME.guest.sh runs in the guest and leaves its results, NAME.host.sh compares them here.
# Needs the package that 60-package.sh made (in PACKAGE_BUILD, default build-package), the
# packages of scripts/packages/test-pc.txt, and brask built here (BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
test_pc=$root/.ci/test-pc
brask=$(realpath "${BUILD_DIR:-build}/src/cli/brask")
fixture=$root/../shared/fixtures/smbios/VMWare.bin
fail() {
  echo "65: $*" >&2
  exit 1
}
[ -f "$fixture" ] || fail "no SMBIOS fixtures beside the repository ($fixture)"
[ -x "$brask" ] || fail "no $brask (build first)"
package_build=${PACKAGE_BUILD:-build-package}
deb=$(find "$package_build" -maxdepth 1 -name 'brask-serwis_*_amd64.deb' -print -quit 2>/dev/null) || true
[ -n "$deb" ] || fail "no Debian package in $package_build (60-package.sh makes it)"
kernel=$(find /boot -maxdepth 1 -name 'vmlinuz-*-amd64' | sort -V | tail -n 1)
[ -n "$kernel" ] || fail "no Debian kernel in /boot (package linux-image-amd64)"
kver=${kernel#/boot/vmlinuz-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
started=$SECONDS
# What the guest holds besides the tools: brask as the package installs it (the window stays
# out: the guest has no desktop), and the table the saves read.
dpkg-deb -x "$deb" "$tmp/package"
mkdir -p "$tmp/guest/usr/bin" "$tmp/guest/fixtures"
cp -a "$tmp/package/usr/bin/brask" "$tmp/guest/usr/bin/brask"
cp "$fixture" "$tmp/guest/fixtures/table.bin"
bash "$test_pc/make-initramfs.sh" "$tmp/initramfs.cpio" "$kver" "$tmp/guest"

# The USB stick: FAT, as technicians' sticks come.
export STICK_IMAGE=$tmp/stick.img
truncate -s 64M "$STICK_IMAGE"
mkfs.fat -n BRASK "$STICK_IMAGE" >/dev/null

# The guest's console and results stay in the build folder for a look after a failure.
out=$(realpath "${BUILD_DIR:-build}")/test-pc
rm -rf "$out" "$out"-*
bash "$test_pc/boot.sh" "$kernel" "$tmp/initramfs.cpio" "$STICK_IMAGE" "$out"
grep '^test-pc:' "$out/console.log" || true

# shellcheck source=.ci/test-pc/devices.sh
. "$test_pc/devices.sh"
export BRASK=$brask NVME_SERIAL SATA_SERIAL SATA_MODEL NIC_MAC
[ ! -e "$out/results/missing" ] || fail "the guest lacked devices: $(cat "$out/results/missing")"
# Runs the host half $2 of check $1 in the current folder; its `fail` ends the check alone.
check_in() {
  local name=$1
  # shellcheck disable=SC2317  # called by the check's file
  fail() {
    echo "FAIL: $name: $*"
    exit 1
  }
  # shellcheck disable=SC1090  # each check's own file
  . "$2"
}
failed=0
for host_half in "$test_pc"/checks/*.host.sh; do
  name=$(basename "$host_half" .host.sh)
  results=$out/results/$name
  if [ ! -f "$results/status" ]; then
    echo "FAIL: $name: the guest left no results"
    failed=1
  elif [ "$(cat "$results/status")" != 0 ]; then
    echo "FAIL: $name: the guest half ended with $(cat "$results/status"): $(tail -n 20 "$results/log")"
    failed=1
  elif ! (cd "$results" && check_in "$name" "$host_half"); then
    failed=1
  fi
done
# The firmware's other two faces, for the checks of what firmware a PC has: Secure Boot off
# (OVMF without Microsoft's keys) and a legacy boot (SeaBIOS). Only the checks that read the
# firmware run there.
for firmware in no-secure-boot legacy; do
  FIRMWARE=$firmware CHECKS=pc-checks bash "$test_pc/boot.sh" "$kernel" "$tmp/initramfs.cpio" \
    "$STICK_IMAGE" "$out-$firmware"
  results=$out-$firmware/results/pc-checks
  if [ ! -f "$results/status" ] || [ "$(cat "$results/status")" != 0 ]; then
    echo "FAIL: pc-checks ($firmware): the guest half failed: $(tail -n 20 "$results/log" 2>/dev/null)"
    failed=1
  elif ! (cd "$results" && check_in "pc-checks ($firmware)" "$test_pc/checks/pc-checks.host.sh"); then
    failed=1
  fi
done
[ "$failed" = 0 ] || fail "the test PC's checks failed"
echo "test PC checked in $((SECONDS - started)) s"
