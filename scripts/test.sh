#!/usr/bin/env bash
# Sets up, builds and runs the tests of one preset (default: "default").
# Presets: default (RelWithDebInfo), asan (Address+UB sanitizers), tsan (race tests only),
#          fuzz (libFuzzer targets, each run for a bounded time).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
jobs="${VORMNX_JOBS:-$(nproc)}"

if [[ "$preset" == "fuzz" ]]; then
  scripts/deps.sh fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  exec scripts/run-fuzzers.sh "build/fuzz/bin" "${VORMNX_FUZZ_SECONDS:-30}"
fi

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
