#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages/, then configures and builds into build/.
# Safe to run again.
#
# Usage: scripts/setup.sh [--run]
#   (default)  every list of scripts/packages/: the build, the tests, CI and the Windows build.
#              Builds the programs, the tests and the benchmarks; warnings are errors (the
#              preset "test" of CMakePresets.json, or PRESET).
#   --run      scripts/packages/run.txt alone: what building and running the program needs.
#              A new build holds the programs only, and a compiler's warning stays a warning;
#              a build the default set-up made keeps its tests and settings and is brought up
#              to date.
# The build is the preset PRESET of CMakePresets.json (default test: build/); BUILD_DIR (its
# folder), BUILD_TYPE and CMAKE_EXTRA (more cmake arguments, last) change it; CC and CXX choose
# the compilers of a new build where the preset does not.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --run ]; then
  bash scripts/install-packages.sh scripts/packages/run.txt
  BUILD_DIR=${BUILD_DIR:-build}
  options=()
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || options=(-DBRASK_BUILD_TESTS=OFF -DBRASK_BUILD_BENCH=OFF)
  # shellcheck disable=SC2086  # CMAKE_EXTRA is a list of arguments
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    "${options[@]}" ${CMAKE_EXTRA:-}
  cmake --build "$BUILD_DIR"
  exit 0
fi

bash scripts/install-packages.sh scripts/packages/*.txt
PRESET=${PRESET:-test}
options=()
[ -z "${BUILD_DIR:-}" ] || options+=(-B "$BUILD_DIR")
[ -z "${BUILD_TYPE:-}" ] || options+=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
configure_log=$(mktemp)
trap 'rm -f "$configure_log"' EXIT
# shellcheck disable=SC2086  # CMAKE_EXTRA is a list of arguments
if ! cmake --preset "$PRESET" "${options[@]}" ${CMAKE_EXTRA:-} 2>&1 | tee "$configure_log"; then
  # CMake cannot change the compiler of a folder it has configured (build/ was g++'s before the
  # test build moved to clang): such a folder is configured afresh; any other failure stands.
  grep -q "require your cache to be deleted" "$configure_log" || exit 1
  echo "setup.sh: the build folder was configured with another compiler; configuring it afresh"
  # shellcheck disable=SC2086
  cmake --fresh --preset "$PRESET" "${options[@]}" ${CMAKE_EXTRA:-}
fi
if [ -n "${BUILD_DIR:-}" ]; then
  cmake --build "$BUILD_DIR"
else
  cmake --build --preset "$PRESET"
fi
