#!/usr/bin/env bash
# Whole `brask` processes against dmidecode on the same large table (620 structures): dmidecode
# prints its text, brask what each command given asks for. Usage, from anywhere after building
# (a Release build gives the figures that count, e.g. BUILD_DIR=build-release):
#   bench/brask-vs-dmidecode.sh [--floor] [TABLE] [COMMAND...]
#   e.g. bench/brask-vs-dmidecode.sh ../shared/fixtures/smbios/VMWare.bin json \
#          "inventory --format glpi" "inventory --format ocs"
#        bench/brask-vs-dmidecode.sh --floor ../shared/fixtures/smbios/VMWare.bin report
# COMMAND defaults to json. --floor also times `brask --help` against /bin/true in the same
# runs: what starting the program costs over starting any process. Needs hyperfine and python3.
# Both orders are run, since on a busy machine the later command tends to fare worse; the
# medians and quartiles of both runs together are printed at the end, each with its ratio to
# dmidecode (or, for --help, to /bin/true).
set -euo pipefail
cd "$(dirname "$0")/.."
floor=
if [ "${1:-}" = --floor ]; then
  floor=1
  shift
fi
table=${1:-../shared/fixtures/smbios/VMWare.bin}
shift || true
[ $# -gt 0 ] || set -- json
brask=${BUILD_DIR:-build}/src/cli/brask
runs=${RUNS:-300}
commands=()
for command in "$@"; do commands+=("$brask $command --from $table"); done
commands+=("dmidecode --from-dump $table")
[ -z "$floor" ] || commands+=("$brask --help" "/bin/true")
reversed=()
for ((i = ${#commands[@]} - 1; i >= 0; i--)); do reversed+=("${commands[i]}"); done
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/1.json" "${commands[@]}"
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/2.json" "${reversed[@]}"
python3 - "$results"/1.json "$results"/2.json <<'PY'
import json, sys
runs = {}
for path in sys.argv[1:]:
    for r in json.load(open(path))["results"]:
        runs.setdefault(r["command"], []).extend(r["times"])
def q(times, p):
    t = sorted(times)
    return t[int(p * (len(t) - 1))] * 1e3
medians = {c: q(t, 0.5) for c, t in runs.items()}
dmidecode = next(m for c, m in medians.items() if c.startswith("dmidecode"))
true = medians.get("/bin/true")
for command, times in runs.items():
    name = command.split(" --from")[0].split("/")[-1]
    if command.endswith("--help"):
        ratio = "%.2fx /bin/true" % (medians[command] / true)
    elif command.startswith(("dmidecode", "/bin/true")):
        ratio = ""
    else:
        ratio = "%.2fx dmidecode" % (medians[command] / dmidecode)
    print("%-32s median %6.2f ms  quartiles %6.2f-%6.2f ms  %s"
          % (name[-32:], medians[command], q(times, 0.25), q(times, 0.75), ratio))
PY
