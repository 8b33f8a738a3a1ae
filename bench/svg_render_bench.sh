#!/bin/sh
# Times `huefill-tool svg render --size 300` against rsvg-convert and resvg-js on the same
# files in one run (whole processes, best of REPEAT runs per file, summed over the files).
# resvg-js comes from npm into bench/node_modules (git-ignored) the first time.
# Usage: bench/svg_render_bench.sh [path/to/huefill-tool]   (default: build/bench/tools/huefill-tool)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bench/tools/huefill-tool}
repeat=${REPEAT:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen

if [ ! -d "$here/node_modules/@resvg/resvg-js" ]; then
  (cd "$here" && npm install --no-save --no-audit --no-fund @resvg/resvg-js >/dev/null)
fi
cat > "$out/resvg.cjs" <<'JS'
const { Resvg } = require(process.argv[2] + '/node_modules/@resvg/resvg-js');
const fs = require('fs');
const svg = fs.readFileSync(process.argv[3]);
const png = new Resvg(svg, { fitTo: { mode: 'width', value: 300 }, background: 'rgba(0,0,0,0)' }).render().asPng();
fs.writeFileSync(process.argv[4], png);
JS

now_ms() { date +%s%N | awk '{ printf "%.3f", $1 / 1000000 }'; }
best_of() {  # best_of COMMAND... : prints the fastest of $repeat runs in milliseconds
  best=""
  i=0
  while [ $i -lt "$repeat" ]; do
    start=$(now_ms)
    "$@" >/dev/null 2>&1
    end=$(now_ms)
    t=$(echo "$end $start" | awk '{ printf "%.3f", $1 - $2 }')
    if [ -z "$best" ] || [ "$(echo "$t $best" | awk '{ print ($1 < $2) }')" = 1 ]; then best=$t; fi
    i=$((i + 1))
  done
  echo "$best"
}

total_ours=0; total_rsvg=0; total_resvg=0
printf "%-18s %12s %12s %12s\n" file huefill-tool rsvg-convert resvg-js
for svg in "$here"/inputs/*.svg; do
  name=$(basename "$svg")
  ours=$(best_of "$tool" svg render "$svg" --size 300 -o "$out/ours.png")
  rsvg=$(best_of rsvg-convert -w 300 -h 300 "$svg" -o "$out/rsvg.png")
  resvg=$(best_of node "$out/resvg.cjs" "$here" "$svg" "$out/resvg.png")
  printf "%-18s %10s ms %10s ms %10s ms\n" "$name" "$ours" "$rsvg" "$resvg"
  total_ours=$(echo "$total_ours $ours" | awk '{ print $1 + $2 }')
  total_rsvg=$(echo "$total_rsvg $rsvg" | awk '{ print $1 + $2 }')
  total_resvg=$(echo "$total_resvg $resvg" | awk '{ print $1 + $2 }')
done
printf "%-18s %10s ms %10s ms %10s ms\n" total "$total_ours" "$total_rsvg" "$total_resvg"
echo "huefill-tool / resvg-js = $(echo "$total_ours $total_resvg" | awk '{ printf "%.2f", $1 / $2 }')" \
     "  huefill-tool / rsvg-convert = $(echo "$total_ours $total_rsvg" | awk '{ printf "%.2f", $1 / $2 }')"
