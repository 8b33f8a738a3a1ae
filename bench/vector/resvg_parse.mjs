// Times resvg-js parsing SVG files: new Resvg(svg, {font: {loadSystemFonts: false}}).
// Usage: node resvg_parse.mjs RUNS FILE...   Prints one "resvg_ms <best> <file>" line per file.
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
    const r = new Resvg(svg, { font: { loadSystemFonts: false } });
    best = Math.min(best, performance.now() - t0);
    if (!r.width) throw new Error('no size');
  }
  console.log(`resvg_ms ${best.toFixed(3)} ${file}`);
}
