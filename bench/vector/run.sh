#!/usr/bin/env bash
# Builds and runs the vector benchmark with its peers: resvg-js (npm, installed here into the
# git-ignored bench/node_modules) and mapbox-earcut (Debian's python3-mapbox-earcut).
# Usage: bench/vector/run.sh [extra SVG files...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
if [ ! -d "$root/bench/node_modules/@resvg/resvg-js" ]; then
  npm install --no-save --no-package-lock --prefix "$root/bench" @resvg/resvg-js >/dev/null
fi
cmake --preset bench -S "$root" >/dev/null
cmake --build "$root/build/bench" --target bench_vector -j "${JOBS:-4}"
"$root/build/bench/bench/bench_vector" "$@"
