#!/usr/bin/env bash
# Time from process start to the window on screen, on a virtual X display: the program is
# started RUNS times (default 10) and each time the window is looked for about every 10 ms
# until it is mapped. Prints each time and the median, in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
program=$(realpath "${BUILD_DIR:-build}/src/app/qt/BraskSerwis")
if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$runs"
fi

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" &
  pid=$!
  until xdotool search --onlyvisible --name '^Brask Serwis$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null || [ $((($(date +%s%N) - start) / 1000000000)) -ge 20 ]; then
      echo "measure-start: no window within 20 s (or the program ended)" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 0.005  # a busy loop of X clients would keep the program's own connection waiting
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
echo "start to window (ms): ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median (ms): " a[int((NR+1)/2)]}'
