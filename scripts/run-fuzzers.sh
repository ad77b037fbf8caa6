#!/usr/bin/env bash
# Runs every libFuzzer binary in a folder for a bounded time over its seed corpus.
# Usage: scripts/run-fuzzers.sh <bin folder> <seconds per fuzzer>
set -euo pipefail
bin="$1"; seconds="$2"
shopt -s nullglob
for fuzzer in "$bin"/fuzz_*; do
  name=$(basename "$fuzzer")
  seeds="tests/fuzz/${name#fuzz_}"
  work=$(mktemp -d)
  echo "== $name for ${seconds}s"
  if [[ -d "$seeds" ]]; then cp -r "$seeds"/. "$work"/; fi
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work"
  rm -rf "$work"
done
