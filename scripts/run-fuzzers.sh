#!/usr/bin/env bash
# Runs every libFuzzer binary in a folder for a bounded time over its seed corpus, several at once.
# Usage: scripts/run-fuzzers.sh <bin folder> <seconds per fuzzer> [<fuzzers at once>]
# Each fuzzer's output is printed when it ends; the script fails when any fuzzer found a fault.
# tests/fuzz/<name>.options, when present, holds further libFuzzer options of that fuzzer (such
# as a -max_len that lets inputs reach the limits of what the target reads).
set -euo pipefail
bin="$1"; seconds="$2"; parallel="${3:-1}"
shopt -s nullglob
fuzzers=("$bin"/fuzz_*)
[[ ${#fuzzers[@]} -eq 0 ]] && { echo "no fuzzers in $bin"; exit 1; }

run_one() {
  local fuzzer="$1" seconds="$2"
  local name seeds work log status=0 options=()
  name=$(basename "$fuzzer")
  seeds="tests/fuzz/${name#fuzz_}"
  if [[ -f "$seeds.options" ]]; then read -r -a options <"$seeds.options"; fi
  work=$(mktemp -d)
  log=$(mktemp)
  if [[ -d "$seeds" ]]; then cp -r "$seeds"/. "$work"/; fi
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    ${options[@]+"${options[@]}"} "$work" \
    >"$log" 2>&1 || status=$?
  echo "== $name for ${seconds}s: exit $status"
  if [[ $status -ne 0 ]]; then cat "$log"; else tail -n 12 "$log"; fi
  rm -rf "$work" "$log"
  return "$status"
}
export -f run_one
printf '%s\n' "${fuzzers[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"
