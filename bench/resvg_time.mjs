// Times resvg-js, the peer the benchmarks compare against.
// Usage: node resvg_time.mjs parse|render RUNS FILE...
//   parse:  new Resvg(svg, {font: {loadSystemFonts: false}}); prints "resvg_ms <best> <file>"
//   render: the same, rendered once at 1024 x 1024;          prints "resvg_render_ms <best> <file>"
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { performance } from 'node:perf_hooks';

const require = createRequire(import.meta.url);
const { Resvg } = require('@resvg/resvg-js');
const mode = process.argv[2];
if (mode !== 'parse' && mode !== 'render') throw new Error('mode must be parse or render');
const runs = Number(process.argv[3]);
for (const file of process.argv.slice(4)) {
  const svg = readFileSync(file, 'utf8');
  let best = Infinity;
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    if (mode === 'parse') {
      const r = new Resvg(svg, { font: { loadSystemFonts: false } });
      best = Math.min(best, performance.now() - t0);
      if (!r.width) throw new Error('no size');
    } else {
      const image = new Resvg(svg, { fitTo: { mode: 'width', value: 1024 }, font: { loadSystemFonts: false } }).render();
      best = Math.min(best, performance.now() - t0);
      if (image.width !== 1024) throw new Error('unexpected size');
    }
  }
  console.log(`${mode === 'parse' ? 'resvg_ms' : 'resvg_render_ms'} ${best.toFixed(3)} ${file}`);
}
