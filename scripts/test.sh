#!/usr/bin/env bash
# Sets up, builds and runs the tests of one preset.
# Presets: asan (the default: every test under AddressSanitizer and UndefinedBehaviorSanitizer,
#          built with clang, then the libFuzzer targets of the same build for a bounded time),
#          tsan (the tests that run threads, under ThreadSanitizer),
#          default (every test in the optimised build the main job and the benchmarks use).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
jobs="${VORMNX_JOBS:-$(nproc)}"

case "$preset" in
  asan | tsan) scripts/deps.sh clang ;;
  *) scripts/deps.sh ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
if [[ "$preset" == "asan" ]]; then
  scripts/run-fuzzers.sh "build/asan/bin" "${VORMNX_FUZZ_SECONDS:-30}" "$jobs"
fi
