#!/usr/bin/env bash
# Runs the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer: the
# preset "test", whose suite scripts/test.sh has built and run) side by side from the seed
# corpora, for FUZZ_SECONDS in all (60 by default). Any crash, sanitizer report, broken
# invariant, timeout or memory blow-up fails the step; the input is kept in build/findings.
# fuzz/README.md tells how to run them for hours.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build="build"  # the preset's folder
cmake --preset test >/dev/null
cmake --build --preset test --target fuzz_DumpFile fuzz_TableReader fuzz_ReportAndLabel \
  brask_fuzz_seeds

# Seeds: the malformed inputs and sample tables of the tests, and the real dumps beside the
# repository (read in place for the dump target, converted for the table targets).
fixtures=../shared/fixtures/smbios
rm -rf "$build/seeds" "$build/corpus" "$build/fuzz-logs"
"$build/fuzz/brask_fuzz_seeds" "$build/seeds" "$fixtures"
mkdir -p "$build/findings" "$build/fuzz-logs"

pids=() targets=()
start() {
  local target=$1
  shift
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$@" >"$build/fuzz-logs/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
}
dumpSeeds=("$build/seeds/dump")
[ -d "$fixtures" ] && dumpSeeds+=("$fixtures")
echo "--- the fuzz targets side by side for ${seconds}s"
start DumpFile "${dumpSeeds[@]}"
start TableReader "$build/seeds/table"
start ReportAndLabel "$build/seeds/table"
start XmlText "$build/seeds/xml"

failed=0
for i in "${!pids[@]}"; do
  log=$build/fuzz-logs/${targets[$i]}.log
  # libFuzzer ends by itself after its time; the bound is for a target that hangs past it.
  if ! timeout $((seconds + 120)) tail --pid="${pids[$i]}" -f /dev/null; then
    kill "${pids[$i]}" 2>/dev/null || true
    echo "FAIL: fuzz_${targets[$i]} did not end within $((seconds + 120)) s"
    failed=1
  elif ! wait "${pids[$i]}"; then
    echo "FAIL: fuzz_${targets[$i]}:"
    tail -n 40 "$log"
    failed=1
  else
    echo "fuzz_${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs, $(grep -c '' "$log") log lines, no finding"
  fi
done
[ "$failed" = 0 ] || { echo "findings in $build/findings"; exit 1; }
