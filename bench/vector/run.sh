#!/usr/bin/env bash
# Builds and runs the vector benchmark with its peers: resvg-js (npm, installed here into the
# git-ignored bench/node_modules) and earcut's C++ header (from the Debian source package of
# the mapbox-earcut Python bindings, fetched into the build tree).
# Usage: bench/vector/run.sh [extra SVG files...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
if [ ! -d "$root/bench/node_modules/@resvg/resvg-js" ]; then
  npm install --no-save --no-package-lock --prefix "$root/bench" @resvg/resvg-js >/dev/null
fi
"$root/scripts/fetch-earcut-header" "$root/build/bench/peers/earcut" || true
(cd "$root" && cmake --preset bench >/dev/null)
cmake --build "$root/build/bench" --target bench_vector -j "${JOBS:-4}"
# The largest built-in artworks, when the content has been built, join the synthetic one.
# Category folders have spaces in their names: the size and the path are split at a tab.
mapfile -t artworks < <(find "$root/build" -path '*resources/Artworks/*' -type f -size +1k -printf '%s\t%p\n' 2>/dev/null |
  sort -rn | cut -f2- | while IFS= read -r f; do head -c 200 "$f" | grep -q '<svg' && echo "$f"; done | head -n 3)
"$root/build/bench/bench/bench_vector" "${artworks[@]}" "$@"
