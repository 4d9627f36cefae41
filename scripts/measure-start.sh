#!/usr/bin/env bash
# Time from process start to the window on screen, on a virtual X display, against a bare Qt
# window of the same size (bench/qt/BareWindow.cpp, built with the benchmarks): the two are
# started in turn RUNS times each (default 10), and each time the window is looked for about
# every 5 ms until it is mapped. Prints each time, the medians in milliseconds and their ratio.
# BUILD_DIR: the build to time (default build; a Release build gives the figures that count).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${BUILD_DIR:-build}
program=$(realpath "$build/src/app/qt/BraskSerwis")
bare=$(realpath "$build/bench/brask_bare_window")
for built in "$program" "$bare"; do
  [ -x "$built" ] || { echo "measure-start: no $built (build the window and the benchmarks)" >&2; exit 1; }
done
if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$runs"
fi

# Milliseconds from starting "$@" to a visible window titled exactly "Brask Serwis".
time_to_window() {
  local start end pid
  start=$(date +%s%N)
  "$@" &
  pid=$!
  until xdotool search --onlyvisible --name '^Brask Serwis$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null || [ $((($(date +%s%N) - start) / 1000000000)) -ge 20 ]; then
      echo "measure-start: no window from $1 within 20 s (or the program ended)" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 0.005  # a busy loop of X clients would keep the program's own connection waiting
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

window=()
floor=()
for _ in $(seq "$runs"); do
  window+=("$(time_to_window "$program")")
  floor+=("$(time_to_window "$bare" "Brask Serwis")")
done
echo "start to window (ms): ${window[*]}"
echo "bare Qt window (ms):  ${floor[*]}"
w=$(median "${window[@]}")
f=$(median "${floor[@]}")
echo "median (ms): $w, bare Qt window $f, ratio $(awk -v w="$w" -v f="$f" 'BEGIN {printf "%.2f", w / f}')"
