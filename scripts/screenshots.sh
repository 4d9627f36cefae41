#!/usr/bin/env bash
# Starts the real program on a virtual X display and saves a PNG of each tab:
#   <out>/tab1.png  the label lines      <out>/tab2.png  the detailed report
#
# Usage: scripts/screenshots.sh [OUTDIR] [--tables DUMP]
#   OUTDIR   where the pictures go (default docs)
#   --tables a dmidecode --dump-bin file shown in place of this machine's SMBIOS tables; the
#            program then reads it where the kernel keeps the tables, in a private mount
#            namespace (needs root). Without it the program shows this machine as it is.
# Needs a build (BUILD_DIR, default build) and the packages of scripts/packages/run.txt and qt.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

out=docs
tables=
while [ $# -gt 0 ]; do
  case $1 in
    --tables) tables=$(realpath "$2"); shift 2 ;;
    *) out=$1; shift ;;
  esac
done
program=$(realpath "${BUILD_DIR:-build}/src/app/qt/BraskSerwis")
[ -x "$program" ] || { echo "screenshots: $program is not built (run scripts/setup.sh)" >&2; exit 1; }
mkdir -p "$out"
out=$(realpath "$out")

if [ -z "${BRASK_ON_XVFB:-}" ]; then
  export BRASK_ON_XVFB=1
  args=("$out")
  [ -n "$tables" ] && args+=(--tables "$tables")
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "${args[@]}"
fi

# Puts the dump's entry point and table where the kernel keeps them, only for the program.
run_program() {
  if [ -z "$tables" ]; then
    exec "$program"
  fi
  # shellcheck disable=SC2016  # the inner script expands its own arguments
  exec unshare -m bash -c '
    set -e
    mount -t tmpfs brask-tables /sys/firmware
    mkdir -p /sys/firmware/dmi/tables
    dump=$1
    if [ "$(head -c 5 "$dump")" = "_SM3_" ]; then ep_len=$(od -An -tu1 -j6 -N1 "$dump"); else ep_len=$(od -An -tu1 -j5 -N1 "$dump"); fi
    head -c $((ep_len)) "$dump" > /sys/firmware/dmi/tables/smbios_entry_point
    tail -c +33 "$dump" > /sys/firmware/dmi/tables/DMI
    exec "$2"' brask-tables "$tables" "$program"
}

(run_program) &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brask Serwis$' | head -n1); then
  import -window root "$out/screen-on-failure.png" || true
  echo "screenshots: the window did not appear within 30 s (screen saved as screen-on-failure.png)" >&2
  exit 1
fi
sleep 1  # let the first frames settle
import -window "$window" "$out/tab1.png"

# The second tab sits right of the first; a click there builds the report.
xdotool mousemove --window "$window" 320 112 click 1
sleep 2
import -window "$window" "$out/tab2.png"

if cmp -s "$out/tab1.png" "$out/tab2.png"; then
  echo "screenshots: the second tab did not open" >&2
  exit 1
fi
echo "screenshots: $out/tab1.png $out/tab2.png"
