#!/usr/bin/env bash
# Time from process start to the window on screen, on a virtual X display: the program is
# started RUNS times (default 10) and each time the window is looked for every few
# milliseconds until it is mapped. Prints each time and the median, in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
program=$(realpath "${BUILD_DIR:-build}/src/app/qt/BraskSerwis")
if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$runs"
fi

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" &
  pid=$!
  until xdotool search --onlyvisible --name '^Brask Serwis$' >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
echo "start to window (ms): ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median (ms): " a[int((NR+1)/2)]}'
