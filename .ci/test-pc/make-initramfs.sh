#!/usr/bin/env bash
# Makes the test PC's initramfs (an uncompressed cpio archive) for the kernel KERNEL_VERSION:
# busybox for the shell and the basics, the programs of tools.txt and of every ROOT with the
# libraries they load, the modules of modules.txt with their dependencies (loaded by /init in
# that order), /init, the guest halves of the checks (checks/*.guest.sh) and the files of each
# ROOT folder (an unpacked package, the files a check reads) laid over it.
# Usage: make-initramfs.sh OUT KERNEL_VERSION [ROOT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 OUT KERNEL_VERSION [ROOT...]" >&2; exit 2; }
out=$(realpath -m "$1") kver=$2
shift 2
fail() {
  echo "make-initramfs: $*" >&2
  exit 1
}
listed() { grep -v '^\s*#' "$1" | tr -s ' \n' '\n' | sed '/^$/d'; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root"/{bin,sbin,usr/bin,usr/sbin,etc,proc,sys,dev,tmp,run,mnt,results,checks}

# busybox's applets in /bin; the real tools, in /usr, come first on the guest's PATH.
[ -x /bin/busybox ] || fail "no /bin/busybox (package busybox-static)"
cp /bin/busybox "$root/bin/busybox"
for applet in $(/bin/busybox --list); do
  [ -e "$root/bin/$applet" ] || ln -s busybox "$root/bin/$applet"
done

# A file of the host at the same path in the image, symbolic links followed.
copy_file() { install -D -m "$(stat -L -c %a "$1")" "$1" "$root$1"; }
# The libraries an ELF program loads, its loader included.
copy_libraries() {
  local lib
  for lib in $(ldd "$1" 2>/dev/null | grep -o '/[^ ]*' || true); do
    [ -e "$root$lib" ] || copy_file "$lib"
  done
}
# Each program in /usr/bin, ahead of busybox's applet of the same name.
while read -r tool; do
  if [[ $tool == /* ]]; then  # a data file or folder
    [ -e "$tool" ] || fail "no $tool on this machine"
    mkdir -p "$root$(dirname "$tool")"
    cp -rL "$tool" "$root$tool"
    # A library a program opens when first needed (ldd does not see it) brings its own.
    if [ -f "$tool" ] && head -c 4 "$tool" | grep -q 'ELF'; then copy_libraries "$tool"; fi
    continue
  fi
  path=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$tool") || fail "no $tool on this machine"
  install -m 755 "$path" "$root/usr/bin/$tool"
  copy_libraries "$path"
done < <(listed "$here/tools.txt")
for extra in "$@"; do
  [ -d "$extra" ] || fail "no folder $extra"
  cp -a "$extra"/. "$root"/
  while IFS= read -r -d '' f; do
    if head -c 4 "$f" | grep -q 'ELF'; then copy_libraries "$f"; fi
  done < <(find "$extra" -type f -perm /111 -print0)
done
# What brask reads of the system besides the firmware (its name and version).
cp /etc/os-release "$root/etc/os-release"

# The modules and what they need, in load order, uncompressed (busybox's insmod reads .ko only).
modules=/lib/modules/$kver
[ -d "$modules" ] || fail "no modules of kernel $kver in $modules"
: >"$root/etc/modules.order"
while read -r module; do
  lines=$(modprobe --set-version "$kver" --show-depends "$module" 2>&1) ||
    fail "modprobe knows no module $module of kernel $kver: $lines"
  while read -r word path _; do
    [ "$word" = insmod ] || continue  # built into the kernel
    target=/lib/modules/$kver/$(basename "${path%.xz}")
    grep -qxF "$target" "$root/etc/modules.order" && continue
    mkdir -p "$root$(dirname "$target")"
    case "$path" in
      *.xz) xz -dc "$path" >"$root$target" ;;
      *.zst) zstd -qdc "$path" >"$root$target" ;;
      *) cp "$path" "$root$target" ;;
    esac
    echo "$target" >>"$root/etc/modules.order"
  done <<<"$lines"
done < <(listed "$here/modules.txt")

install -m 755 "$here/init" "$root/init"
cp "$here"/checks/*.guest.sh "$root/checks/"
(cd "$root" && find . -print0 | LC_ALL=C sort -z | cpio --null -o -H newc --quiet) >"$out"
echo "initramfs $out: $(du -k "$out" | cut -f1) KiB, $(wc -l <"$root/etc/modules.order") modules"
