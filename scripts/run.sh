#!/usr/bin/env bash
# Sets up, builds and runs the main job on the built-in stand-ins.
# Until neutral-model conversion exists, the main job is the most complete end-to-end program
# the repository has; this script says which one it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VORMNX_JOBS:-$(nproc)}"
echo "main job: kv3 check and kv3 print on the example model examples/plate.kv3"
build/default/bin/kv3 check examples/plate.kv3
build/default/bin/kv3 print examples/plate.kv3
