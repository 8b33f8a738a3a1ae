// Times resvg-js, the peer the benchmarks compare against.
// Usage: node resvg_time.mjs parse|render|thumbnail RUNS FILE...
//   parse:     new Resvg(svg, {font: {loadSystemFonts: false}}); prints "resvg_ms <best> <file>"
//              and "resvg_median_ms <median> <file>"
//   render:    the same, rendered once at 1024 x 1024;          prints "resvg_render_ms <best> <file>"
//   thumbnail: the same at 300 x 300, encoded as PNG;           prints "resvg_thumbnail_ms <best> <file>"
// and then, for every mode, "<label without _ms>_each_ms <ms>..." with every run's time; the
// thumbnail mode also "resvg_thumbnail_picture_each_ms <ms>...", each run's time to the
// rendered picture, before the PNG encoding.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { performance } from 'node:perf_hooks';

const require = createRequire(import.meta.url);
const { Resvg } = require('@resvg/resvg-js');
const mode = process.argv[2];
if (!['parse', 'render', 'thumbnail'].includes(mode)) throw new Error('mode must be parse, render or thumbnail');
const runs = Number(process.argv[3]);
for (const file of process.argv.slice(4)) {
  const svg = readFileSync(file, 'utf8');
  let best = Infinity;
  const times = [];
  const pictureTimes = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    if (mode === 'parse') {
      const r = new Resvg(svg, { font: { loadSystemFonts: false } });
      times.push(performance.now() - t0);
      best = Math.min(best, times[times.length - 1]);
      if (!r.width) throw new Error('no size');
    } else {
      const side = mode === 'render' ? 1024 : 300;
      const image = new Resvg(svg, { fitTo: { mode: 'width', value: side }, font: { loadSystemFonts: false } }).render();
      pictureTimes.push(performance.now() - t0);
      if (mode === 'thumbnail' && image.asPng().length === 0) throw new Error('no picture');
      times.push(performance.now() - t0);
      best = Math.min(best, times[times.length - 1]);
      if (image.width !== side) throw new Error('unexpected size');
    }
  }
  const label = { parse: 'resvg_ms', render: 'resvg_render_ms', thumbnail: 'resvg_thumbnail_ms' }[mode];
  console.log(`${label} ${best.toFixed(3)} ${file}`);
  console.log(`${label.replace(/_ms$/, '')}_each_ms ${times.map((ms) => ms.toFixed(3)).join(' ')}`);
  if (mode === 'thumbnail')
    console.log(`resvg_thumbnail_picture_each_ms ${pictureTimes.map((ms) => ms.toFixed(3)).join(' ')}`);
  if (mode === 'parse') {
    times.sort((a, b) => a - b);
    console.log(`resvg_median_ms ${times[Math.floor(times.length / 2)].toFixed(3)} ${file}`);
  }
}
