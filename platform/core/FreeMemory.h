#pragma once
// Handing memory the program has freed back to the system.

namespace platform {

/// Gives back to the system the pages the C library's allocator holds free, in the heaps of
/// every thread. Memory freed after a burst of work (a load that tessellated on worker
/// threads, say) otherwise stays resident in those heaps. Costs a few milliseconds with a
/// large heap; does nothing under other allocators.
void ReturnFreeMemory();

}  // namespace platform
