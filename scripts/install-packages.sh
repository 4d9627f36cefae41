#!/usr/bin/env bash
# Installs the Debian packages named in the given lists of scripts/packages/ that are not yet
# installed (one or more names a line, # starts a comment). Safe to run again.
# Usage: scripts/install-packages.sh LIST...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 scripts/packages/LIST.txt..." >&2; exit 2; }

packages=$(grep -hv '^\s*#' "$@" | tr -s ' \n' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in $packages; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
# Waits for another apt-get (a shared machine) rather than failing on its lock.
$SUDO apt-get -o DPkg::Lock::Timeout=600 update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y \
  --no-install-recommends "${missing[@]}"
