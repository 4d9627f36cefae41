#!/usr/bin/env bash
# Whole `brask` processes against dmidecode on the same large table (620 structures): dmidecode
# prints its text, brask what each command given asks for. Usage, from anywhere after building
# (a Release build gives the figures that count, e.g. BUILD_DIR=build-release):
#   bench/brask-vs-dmidecode.sh [TABLE] [COMMAND...]
#   e.g. bench/brask-vs-dmidecode.sh ../shared/fixtures/smbios/VMWare.bin json \
#          "inventory --format glpi" "inventory --format ocs"
# COMMAND defaults to json. Needs hyperfine and python3. Both orders are run, since on a busy
# machine the later command tends to fare worse; the medians and quartiles are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-../shared/fixtures/smbios/VMWare.bin}
shift || true
[ $# -gt 0 ] || set -- json
brask=${BUILD_DIR:-build}/src/cli/brask
runs=${RUNS:-300}
commands=()
for command in "$@"; do commands+=("$brask $command --from $table"); done
commands+=("dmidecode --from-dump $table")
reversed=()
for ((i = ${#commands[@]} - 1; i >= 0; i--)); do reversed+=("${commands[i]}"); done
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/1.json" "${commands[@]}"
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/2.json" "${reversed[@]}"
python3 - "$results"/1.json "$results"/2.json <<'PY'
import json, sys
for path in sys.argv[1:]:
    for r in json.load(open(path))["results"]:
        t = sorted(r["times"])
        q = lambda p: t[int(p * (len(t) - 1))] * 1e3
        print("%-40s median %6.2f ms  quartiles %6.2f-%6.2f ms  user %5.2f ms  sys %5.2f ms"
              % (r["command"].split(" --from")[0][-40:], q(0.5), q(0.25), q(0.75),
                 r["user"] * 1e3, r["system"] * 1e3))
PY
