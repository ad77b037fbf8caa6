#!/usr/bin/env bash
# Sets up, builds and runs the main job on the built-in stand-ins.
# Until neutral-model conversion exists, the main job is the most complete end-to-end program
# the repository has; this script says which one it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VORMNX_JOBS:-$(nproc)}" --target main_job
echo "main job: nxhost info, the host loading the plug-in build/default/lib/libvormnx.so as NX does"
build/default/bin/nxhost info
