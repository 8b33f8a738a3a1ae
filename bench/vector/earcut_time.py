#!/usr/bin/env python3
"""Times mapbox-earcut (Debian's python3-mapbox-earcut) on polygons written by bench_vector.

Input: little-endian uint32 polygon count, then per polygon a uint32 ring count, per ring a
uint32 point count and float32 x, y pairs. The first ring is the outline, the rest holes.
Prints: "earcut_ms <best of runs> triangles <count>".
"""
import struct
import sys
import time

import numpy as np
import mapbox_earcut as earcut


def read(path):
    data = open(path, "rb").read()
    pos = 0

    def u32():
        nonlocal pos
        (v,) = struct.unpack_from("<I", data, pos)
        pos += 4
        return v

    polygons = []
    for _ in range(u32()):
        rings = []
        for _ in range(u32()):
            n = u32()
            rings.append(np.frombuffer(data, dtype="<f4", count=n * 2, offset=pos).reshape(n, 2))
            pos += n * 8
        verts = np.ascontiguousarray(np.concatenate(rings))
        ends = np.cumsum([len(r) for r in rings]).astype(np.uint32)
        polygons.append((verts, ends))
    return polygons


def main():
    polygons = read(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    best = None
    triangles = 0
    for _ in range(runs):
        total = 0.0
        triangles = 0
        for verts, ends in polygons:
            t0 = time.perf_counter()
            result = earcut.triangulate_float32(verts, ends)
            total += time.perf_counter() - t0
            triangles += len(result) // 3
        best = total if best is None else min(best, total)
    print(f"earcut_ms {best * 1000:.3f} triangles {triangles}")


if __name__ == "__main__":
    main()
