#!/bin/sh
# Times `huefill-tool svg render --size 300` against rsvg-convert and resvg-js on the same
# files in one run: whole processes, the three run in turn REPEAT times per file (so a change
# of machine load hits all three), medians per file, summed over the files. Files: the bench
# inputs and synthetic artworks of 250 to 8,000 regions (written by build/bench's bench_thumbnail).
# resvg-js comes from npm into bench/node_modules (git-ignored) the first time.
# Usage: bench/svg_render_bench.sh [path/to/huefill-tool]   (default: build/bench/tools/huefill-tool)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bench/tools/huefill-tool}
repeat=${REPEAT:-7}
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
synthetic="$here/../build/bench/bench/bench_thumbnail"
mkdir -p "$out/inputs"
if [ -x "$synthetic" ]; then "$synthetic" --write-synthetic "$out/inputs"; fi

now_ms() { date +%s%N | awk '{ printf "%.3f", $1 / 1000000 }'; }
time_ms() {  # time_ms COMMAND... : prints how long one run took in milliseconds
  start=$(now_ms)
  "$@" >/dev/null 2>&1
  end=$(now_ms)
  echo "$end $start" | awk '{ printf "%.3f", $1 - $2 }'
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

total_ours=0; total_rsvg=0; total_resvg=0
printf "%-22s %12s %12s %12s %8s\n" "file (medians)" huefill-tool rsvg-convert resvg-js ratio
for svg in "$here"/inputs/*.svg "$out"/inputs/*.svg; do
  [ -f "$svg" ] || continue
  name=$(basename "$svg")
  ours=""; rsvg=""; resvg=""
  i=0
  while [ $i -lt "$repeat" ]; do
    ours="$ours $(time_ms "$tool" svg render "$svg" --size 300 -o "$out/ours.png")"
    rsvg="$rsvg $(time_ms rsvg-convert -w 300 -h 300 "$svg" -o "$out/rsvg.png")"
    resvg="$resvg $(time_ms node "$out/resvg.cjs" "$here" "$svg" "$out/resvg.png")"
    i=$((i + 1))
  done
  ours=$(echo "$ours" | median); rsvg=$(echo "$rsvg" | median); resvg=$(echo "$resvg" | median)
  printf "%-22s %9.1f ms %9.1f ms %9.1f ms %8.2f\n" "$name" "$ours" "$rsvg" "$resvg" \
    "$(echo "$ours $resvg" | awk '{ print $1 / $2 }')"
  total_ours=$(echo "$total_ours $ours" | awk '{ print $1 + $2 }')
  total_rsvg=$(echo "$total_rsvg $rsvg" | awk '{ print $1 + $2 }')
  total_resvg=$(echo "$total_resvg $resvg" | awk '{ print $1 + $2 }')
done
printf "%-22s %9.1f ms %9.1f ms %9.1f ms\n" total "$total_ours" "$total_rsvg" "$total_resvg"
echo "huefill-tool / resvg-js = $(echo "$total_ours $total_resvg" | awk '{ printf "%.2f", $1 / $2 }')" \
     "  huefill-tool / rsvg-convert = $(echo "$total_ours $total_rsvg" | awk '{ printf "%.2f", $1 / $2 }')"
echo "goal: huefill-tool / resvg-js <= 1.0 (0.7 at best)"
