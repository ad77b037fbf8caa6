#!/usr/bin/env bash
# Sets up, builds and runs the main job on the built-in stand-ins: the host program loads the
# plug-in as NX does and converts the example neutral part into a saved NX part. The build also
# makes build/default/bin/kv3, which checks a model's syntax (kv3 check FILE).
# Arguments, when given, replace the example: nxhost convert arguments (models, --target and the
# other options), taken from the folder this script is called in, as nxhost itself takes them.
# The build shows its progress in one line; its whole log goes to build/main-job-build.log.
set -euo pipefail
caller="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/deps.sh
cmake --preset default >/dev/null

log="$root/build/main-job-build.log"
mkdir -p "$root/build"
# Ninja's lines begin with "[done/total]": each one overwrites the last on the terminal.
if ! cmake --build --preset default -j "${VORMNX_JOBS:-$(nproc)}" --target main_job 2>&1 |
    tee "$log" |
    while IFS= read -r line; do
        if [[ "$line" =~ ^\[([0-9]+/[0-9]+)\] ]]; then
            printf '\rbuilding the main job: %s' "${BASH_REMATCH[1]}"
        fi
    done; then
    printf '\n'
    tail -n 30 "$log"
    echo "the build failed; its whole log: $log" >&2
    exit 1
fi
printf '\rbuilding the main job: done (log: %s)\n' "${log#"$root"/}"

if [ "$#" -eq 0 ]; then
    # The example, from the repository's folder wherever this script is called from.
    caller="$root"
    set -- examples/plate.kv3 --target build/out
fi
models=()
for argument in "$@"; do
    case "$argument" in
    *.kv3) models+=("$argument") ;;
    esac
done
echo "converting ${models[*]:-(no model)} …"
cd "$caller"
exec "$root/build/default/bin/nxhost" convert "$@"
