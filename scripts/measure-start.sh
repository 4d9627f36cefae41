#!/usr/bin/env bash
# Time from process start to the window on screen, on a virtual X display, against a bare Qt
# window of the same size (bench/qt/BareWindow.cpp, built with the benchmarks), and against that
# bare window with one label and with a tab control of two pages and one line edit (what any
# text, and the form's least content, cost). They are started in turn RUNS times each (default
# 10). bench/qt/TimeToWindow.cpp times each start by the X server's events: to the window
# mapped, and to the first drawing into it (on screen). Prints each time, the medians in
# milliseconds, and their ratios to the bare window's (the last).
# BUILD_DIR: the build to time (default build; a Release build gives the figures that count).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${BUILD_DIR:-build}
program=$(realpath "$build/src/app/qt/BraskSerwis")
bare=$(realpath "$build/bench/brask_bare_window")
timer=$(realpath "$build/bench/brask_time_to_window")
for built in "$program" "$bare" "$timer"; do
  [ -x "$built" ] || {
    echo "measure-start: no $built (build the window and the benchmarks, with the packages of" \
      "scripts/packages/qt.txt)" >&2
    exit 1
  }
done
if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$runs"
fi
# As in a desktop session, which has one (Qt warns at every start without it).
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
"$timer" "$runs" "Brask Serwis" -- "$program" -- "$bare" "Brask Serwis" text \
  -- "$bare" "Brask Serwis" tabs -- "$bare" "Brask Serwis"
