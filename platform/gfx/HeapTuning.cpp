#include "platform/gfx/detail/HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::gl {

void TuneHeap() {
#if defined(__GLIBC__)
  static bool tuned = false;
  if (tuned) return;
  tuned = true;
  // A fixed threshold also keeps glibc from moving it (and the trim threshold) later. Under
  // a sanitizer's allocator the calls do nothing, which is fine: they only save memory.
  mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
  mallopt(M_ARENA_MAX, HEAP_ARENAS);
#endif
}

}  // namespace platform::gl
