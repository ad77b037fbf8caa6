#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the stand-ins need, when missing.
# Usage: scripts/deps.sh            (build + tests with clang)
#        scripts/deps.sh clang      (adds the sanitizer and libFuzzer runtimes)
set -euo pipefail

packages=(cmake ninja-build clang g++ mold pkg-config clang-format
          libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev nettle-dev rapidjson-dev libsimdjson-dev libjpeg62-turbo-dev
          libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
          libocct-data-exchange-dev libocct-ocaf-dev libocct-visualization-dev)
if [[ "${1:-}" == "clang" ]]; then
  packages+=(libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
