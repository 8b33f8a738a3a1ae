#!/bin/sh
# Start-up of the library: the built-in library and one duplicated to COUNT artworks (default
# 5,000) in a scratch resources folder. For each: the gallery manager's own listing time (from
# its log line), the whole process from start to the gallery's first frames and quit, and the
# peak resident memory while the gallery is scrolled at full speed.
# Usage: bench/startup_bench.sh [path/to/huefill] [path/to/resources]
#        (defaults: build/release/app/huefill, build/release/resources)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/release/app/huefill}
resources=${2:-$here/../build/release/resources}
count=${COUNT:-5000}
repeat=${REPEAT:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The duplicated library: every category folder gets copies (hard links) of its artworks under
# new ids until the whole library holds $count artworks.
big="$scratch/big"
mkdir -p "$big"
cp -r "$resources/FreestyleColors.json" "$big/"
mkdir -p "$big/Artworks"
cp "$resources/Artworks/Categories.json" "$big/Artworks/"
have=$(find "$resources/Artworks" -name '*.svg' | wc -l)
copies=$(( (count + have - 1) / have ))
for folder in "$resources/Artworks"/*/; do
  name=$(basename "$folder")
  mkdir -p "$big/Artworks/$name/NonColored"
  for svg in "$folder"*.svg; do
    id=$(basename "$svg" .svg)
    k=0
    while [ $k -lt $copies ]; do
      suffix=$([ $k -eq 0 ] && echo "" || echo "_copy$k")
      ln "$svg" "$big/Artworks/$name/$id$suffix.svg" 2>/dev/null || cp "$svg" "$big/Artworks/$name/$id$suffix.svg"
      for ext in png jpg; do
        [ -f "$folder/NonColored/$id.$ext" ] && { ln "$folder/NonColored/$id.$ext" "$big/Artworks/$name/NonColored/$id$suffix.$ext" 2>/dev/null ||
          cp "$folder/NonColored/$id.$ext" "$big/Artworks/$name/NonColored/$id$suffix.$ext"; }
      done
      k=$((k + 1))
    done
  done
done

printf 'wait 1.6\nquit\n' > "$scratch/start.txt"
{
  printf 'wait 1.6\n'
  i=0
  while [ $i -lt 40 ]; do printf 'drag 270 850 270 150 0.1\nwait 0.05\n'; i=$((i + 1)); done
  printf 'quit\n'
} > "$scratch/scroll.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }

for library in built-in:"$resources" "$count":"$big"; do
  label=${library%%:*}
  folder=${library#*:}
  : > "$scratch/listing"; : > "$scratch/process"
  r=0
  while [ $r -lt "$repeat" ]; do
    rm -rf "$scratch/data"
    start=$(now_ms)
    "$game" --headless --no-ads --data-dir "$scratch/data" --resources "$folder" --script "$scratch/start.txt" \
      2> "$scratch/log" >/dev/null
    end=$(now_ms)
    echo "$end $start" | awk '{ print $1 - $2 }' >> "$scratch/process"
    sed -n 's/.*listed in \([0-9]*\) ms.*/\1/p' "$scratch/log" >> "$scratch/listing"
    r=$((r + 1))
  done
  artworks=$(sed -n 's/.*GalleryManager: \([0-9]*\) artworks.*/\1/p' "$scratch/log")
  rm -rf "$scratch/data"
  /usr/bin/time -f '%M' -o "$scratch/rss" "$game" --headless --no-ads --data-dir "$scratch/data" --resources "$folder" \
    --script "$scratch/scroll.txt" 2>/dev/null >/dev/null
  printf '%-9s %5s artworks  listing median %5s ms  process (1.6 s of frames included) median %7s ms  peak RSS scrolling %4d MiB\n' \
    "$label" "$artworks" "$(median < "$scratch/listing")" "$(median < "$scratch/process")" "$(( $(cat "$scratch/rss") / 1024 ))"
done
