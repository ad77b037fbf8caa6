#!/usr/bin/env bash
# Fails on an include that points up the layers of src/: a folder includes only itself and the
# folders below it. The order, bottom to top, is the one src/README.md gives.
set -euo pipefail
cd "$(dirname "$0")/.."

layers="runtime KivoCadSystem model link proxies buildercommon vormlib geomcore proxy placement host"

grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; i++) rank[order[i]] = i }
    {
      split($0, place, ":"); file = place[1]; line = place[2]
      split(file, parts, "/"); own = parts[2]
      if (!(own in rank)) next
      match($0, /"[^"]+"/); included = substr($0, RSTART + 1, RLENGTH - 2)
      slash = index(included, "/"); if (slash == 0) next
      target = substr(included, 1, slash - 1)
      if ((target in rank) && rank[target] > rank[own]) {
        printf "%s:%s: %s includes %s, a layer above it\n", file, line, own, included
        bad++
      }
    }
    END {
      if (bad > 0) { printf "%d include(s) point up the layers (bottom to top: %s)\n", bad, layers; exit 1 }
      print "layers: every include points down"
    }'
