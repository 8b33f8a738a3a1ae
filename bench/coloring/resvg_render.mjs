// Times resvg-js rendering SVG files once at 1024 x 1024 (parse + render).
// Usage: node resvg_render.mjs RUNS FILE...   Prints one "resvg_render_ms <best> <file>" line per file.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { performance } from 'node:perf_hooks';

const require = createRequire(import.meta.url);
const { Resvg } = require('@resvg/resvg-js');
const runs = Number(process.argv[2]);
for (const file of process.argv.slice(3)) {
  const svg = readFileSync(file, 'utf8');
  let best = Infinity;
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    const image = new Resvg(svg, { fitTo: { mode: 'width', value: 1024 }, font: { loadSystemFonts: false } }).render();
    best = Math.min(best, performance.now() - t0);
    if (image.width !== 1024) throw new Error('unexpected size');
  }
  console.log(`resvg_render_ms ${best.toFixed(3)} ${file}`);
}
