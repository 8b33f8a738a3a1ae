#pragma once
// Handing memory the program has freed, or never used, back to the system.
#include <cstddef>
#include <future>
#include <utility>

namespace platform {

/// Gives back to the system the pages the C library's allocator holds free, in the heaps of
/// every thread. Memory freed after a burst of work (a load that tessellated on worker
/// threads, say) otherwise stays resident in those heaps. Costs a few milliseconds with a
/// large heap; does nothing under other allocators.
void ReturnFreeMemory();

/// Destroys `garbage` and then returns the free memory (ReturnFreeMemory), on a thread of
/// its own: tearing down a large structure (a parsed document of thousands of shapes) and
/// trimming the heap after it cost a frame several milliseconds each. The future waits
/// for the thread when it is destroyed; the garbage must not be shared with code that
/// changes it meanwhile.
template <class T>
std::future<void> ReleaseInBackground(T garbage) {
  return std::async(std::launch::async, [held = std::move(garbage)]() mutable {
    { [[maybe_unused]] const T gone = std::move(held); }
    ReturnFreeMemory();
  });
}

/// Unmaps the resident pages of the read-only file mappings (libraries' code and constants)
/// that hold no page of their own: the kernel maps a library's code in large blocks as it
/// first runs, so a library of which little runs (a software rasteriser's shader compiler,
/// say) stays resident almost whole. The pages stay in the system's file cache, and those
/// that run again are mapped back at their next use. A mapping with any written page (a
/// relocated one) is left alone. Unmapping costs about a millisecond per 4 MiB, and what
/// runs again costs its page faults: best called once a burst of compiling is over. Returns
/// the bytes unmapped; 0 where not supported.
size_t ReleaseCleanCodePages();

}  // namespace platform
