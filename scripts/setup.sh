#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages/, then configures and builds into build/.
# Safe to run again.
#
# Usage: scripts/setup.sh [--run]
#   (default)  every list of scripts/packages/: the build, the tests, CI and the Windows build.
#              Builds the programs, the tests and the benchmarks; warnings are errors.
#   --run      scripts/packages/run.txt alone: what building and running the program needs.
#              A new build holds the programs only, and a compiler's warning stays a warning;
#              a build the default set-up made keeps its tests and settings and is brought up
#              to date.
# BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo) and CMAKE_EXTRA (more cmake
# arguments, last) change the build; CC and CXX choose the compilers of a new build.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
if [ "${1:-}" = --run ]; then
  lists=(scripts/packages/run.txt)
  options=()
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || options=(-DBRASK_BUILD_TESTS=OFF -DBRASK_BUILD_BENCH=OFF)
else
  lists=(scripts/packages/*.txt)
  options=(-DBRASK_BUILD_TESTS=ON -DBRASK_BUILD_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi

packages=$(grep -hv '^\s*#' "${lists[@]}" | tr -s ' \n' '\n' | sed '/^$/d' | sort -u)
missing=$(for p in $packages; do dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || echo "$p"; done)
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# shellcheck disable=SC2086  # CMAKE_EXTRA is a list of arguments
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}" \
  ${CMAKE_EXTRA:-}
cmake --build "$BUILD_DIR"
