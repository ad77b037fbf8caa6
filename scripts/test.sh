#!/usr/bin/env bash
# Sets up, builds and runs the tests of one preset.
# Presets: asan (the default: every test under AddressSanitizer and UndefinedBehaviorSanitizer,
#                built with clang together with the libFuzzer targets),
#          tsan (the tests that run threads, under ThreadSanitizer, clang),
#          fuzz (the libFuzzer targets of the asan build, each run for a bounded time),
#          default (every test in the optimised g++ build the main job and the benchmarks use).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
jobs="${VORMNX_JOBS:-$(nproc)}"

if [[ "$preset" == "default" ]]; then
  scripts/deps.sh
else
  scripts/deps.sh clang
fi

if [[ "$preset" == "fuzz" ]]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs" --target fuzz_targets
  exec scripts/run-fuzzers.sh "build/asan/bin" "${VORMNX_FUZZ_SECONDS:-30}" "$jobs"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
