#!/usr/bin/env bash
# Sets up, builds and runs the main job on the built-in stand-ins: the host program loads the
# plug-in as NX does and converts the example neutral part into a saved NX part.
# Arguments, when given, replace the example: nxhost convert arguments (models and --target).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VORMNX_JOBS:-$(nproc)}" --target main_job
if [ "$#" -eq 0 ]; then
    mkdir -p build/out
    set -- examples/plate.kv3 --target build/out
fi
echo "main job: nxhost convert $*"
build/default/bin/nxhost convert "$@"
