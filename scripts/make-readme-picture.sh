#!/usr/bin/env bash
# Makes the README's picture again: the optimised build's nxhost converts examples/plate.kv3 into
# a fresh folder, exports its preview picture as the catalogue asks for it, and the picture is
# copied to docs/plate.jpg. Builds the main job first when nxhost is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -x build/default/bin/nxhost ]]; then
  scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "${VORMNX_JOBS:-$(nproc)}" --target main_job
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build/default/bin/nxhost convert examples/plate.kv3 --target "$out" --export jpg
cp "$out/plate.jpg" docs/plate.jpg
echo "docs/plate.jpg made again"
