#pragma once
// How the C library's allocator treats the graphics driver's large blocks and the threads.

namespace platform::gl {

/// Gives every block of LARGE_BLOCK_BYTES or more a mapping of its own, returned to the
/// system when freed. A software rasteriser keeps textures, render targets and buffers on
/// the heap; glibc otherwise raises its mapping threshold after the first large free, so
/// that later textures (the canvas tiles, 256 KiB each) land in the main heap, whose
/// freed holes stay resident while the picture is zoomed: the process grows the longer
/// it is pinched. Smaller blocks (the rasteriser's 64 KiB bins) stay on the heap, where
/// they are cheap to reuse every frame.
/// Also keeps all threads to HEAP_ARENAS heaps: glibc gives each new thread that allocates
/// a heap of its own (opening an artwork tessellates on dozens of short-lived threads), and
/// the holes left in each stay resident after its thread has gone.
void TuneHeap();

inline constexpr int LARGE_BLOCK_BYTES = 256 * 1024;
inline constexpr int HEAP_ARENAS = 4;

}  // namespace platform::gl
