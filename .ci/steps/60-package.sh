#!/usr/bin/env bash
# The Debian package as a user gets it: a build for /usr (the preset "package", or the build
# PACKAGE_BUILD names, as CI's Release build) packed by cpack,
# checked for its name, files and worked-out dependencies and by lintian (no error, no warning),
# then installed with apt-get, run from /usr/bin (brask --version, brask report --from on every
# real table) and removed again. A build for another prefix must be refused by cpack.
set -euo pipefail
cd "$(dirname "$0")/../.."
export DEBIAN_FRONTEND=noninteractive
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
build=${PACKAGE_BUILD:-build-package}
fixtures=$PWD/../shared/fixtures/smbios
fail() { echo "FAIL: $*"; exit 1; }
# Waits for another apt-get (a shared machine) rather than failing on its lock.
apt_get() { $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# cpack refuses a build for /usr/local, before building anything, and says how to configure.
local_build=$(mktemp -d)
cmake -S . -B "$local_build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr/local -DBRASK_BUILD_TESTS=OFF \
  -DBRASK_BUILD_GUI=OFF -DBRASK_BUILD_BENCH=OFF >/dev/null
if refusal=$(cd "$local_build" && cpack -G DEB 2>&1); then
  fail "cpack made a package of a build for /usr/local"
fi
if ! grep -q "configured for /usr/local" <<<"$refusal" || ! grep -q "cmake --preset package" <<<"$refusal"; then
  fail "cpack's refusal of a build for /usr/local does not say how to configure: $refusal"
fi
[ -z "$(find "$local_build" -name '*.deb')" ] || fail "a package of the build for /usr/local was left"
rm -rf "$local_build"
echo "a build for /usr/local: refused with the way to configure"

# The preset: RelWithDebInfo, -O2 as Debian builds its packages (cpack strips the debug
# information). Another build is used as it was configured.
if [ "$build" = build-package ]; then
  # shellcheck disable=SC2086  # CMAKE_EXTRA is a list of arguments
  cmake --preset package ${CMAKE_EXTRA:-}
fi
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)

version=$(sed -n 's/^project(BraskSerwis VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=$build/brask-serwis_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb (made: $(ls "$build"/*.deb 2>/dev/null))"
echo "=== $deb: $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for f in ./usr/bin/BraskSerwis ./usr/bin/brask ./usr/share/applications/BraskSerwis.desktop \
         ./usr/share/icons/hicolor/48x48/apps/BraskSerwis.png \
         ./usr/share/polkit-1/actions/pl.brask.serwis.policy ./usr/share/man/man1/brask.1.gz \
         ./usr/share/man/man1/BraskSerwis.1.gz ./usr/share/doc/brask-serwis/copyright \
         ./usr/share/doc/brask-serwis/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package holds no $f"
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 qt6-wayland libpci3 libstdc++6 libcurl4; do  # libcurl4: opened at a send, named by hand
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Debian's own checks of a binary package: any error or warning fails (info tags are shown).
lintian --display-info --fail-on error,warning "$deb"
echo "lintian: no error, no warning"

# Installing and removing brask-serwis is serialised with any other job of this machine that
# does (the lock is held to the end of the step).
exec 9>/tmp/brask-dpkg.lock
flock 9
# A clean start: no copy from an earlier run, and the brask we run is the package's.
if dpkg-query -W -f='${Status}' brask-serwis 2>/dev/null | grep -q 'install ok installed'; then
  apt_get remove -y brask-serwis
fi
apt_get update
# Recommends (pkexec, for the window's password dialog) are for desktops, not for this check.
apt_get install -y --no-install-recommends "./$deb"
trap 'apt_get remove -y brask-serwis >/dev/null || true' EXIT

out=$(/usr/bin/brask --version)
[ "$out" = "brask $version" ] || fail "the installed brask --version says \"$out\""
echo "installed: $out"
desktop-file-validate /usr/share/applications/BraskSerwis.desktop
dpkg -L brask-serwis | grep -qx /usr/share/polkit-1/actions/pl.brask.serwis.policy ||
  fail "dpkg does not list the polkit action"
# The installed brask says what the one just built says, on every real table.
if [ -d "$fixtures" ]; then
  tmp=$(mktemp -d)
  for f in "$fixtures"/*; do
    case "$f" in *.md) continue ;; esac
    /usr/bin/brask report --from "$f" >"$tmp/installed.txt" ||
      fail "the installed brask report --from $f failed"
    "$build/src/cli/brask" report --from "$f" >"$tmp/built.txt"
    cmp -s "$tmp/installed.txt" "$tmp/built.txt" || fail "$f: the installed brask reports otherwise"
    grep -qxF "System Information" "$tmp/installed.txt" || fail "$f: no report"
    echo "installed brask report --from $(basename "$f"): $(wc -l <"$tmp/installed.txt") lines"
  done
  rm -rf "$tmp"
else
  echo "no fixtures at $fixtures: brask report --from skipped"
fi

apt_get remove -y brask-serwis
trap - EXIT
[ ! -e /usr/bin/brask ] || fail "/usr/bin/brask is still there after apt-get remove"
echo "package installed, run and removed"
