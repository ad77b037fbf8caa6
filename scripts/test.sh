#!/usr/bin/env bash
# Sets up, builds and runs the tests of one preset.
# Presets: asan (the default: every test under AddressSanitizer and UndefinedBehaviorSanitizer),
#          tsan (the tests that run threads, under ThreadSanitizer),
#          fuzz (the libFuzzer targets, built with clang, each run for a bounded time),
#          default (every test in the optimised build the main job and the benchmarks use).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
jobs="${VORMNX_JOBS:-$(nproc)}"

if [[ "$preset" == "fuzz" ]]; then
  scripts/deps.sh clang
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  exec scripts/run-fuzzers.sh "build/fuzz/bin" "${VORMNX_FUZZ_SECONDS:-30}" "$jobs"
fi

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
