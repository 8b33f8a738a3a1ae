#pragma once
// Running independent pieces of work on worker threads.
#include <cstddef>
#include <functional>

namespace platform {

/// How many workers pay off for `count` items when one worker should get at least
/// `itemsPerWorker` of them: at least 1, at most the hardware's threads and 8.
size_t WorkersFor(size_t count, size_t itemsPerWorker);

/// Calls `body(i)` once for every i in [0, count) on up to `workers` threads, the calling
/// thread being one of them, and returns when all calls have returned. Items are handed
/// out one at a time, so uneven items balance; `body` must be safe to call concurrently
/// for different i. With 0 or 1 workers everything runs on the calling thread, in order.
/// When a call throws, no item is started after it and the first exception is rethrown to
/// the caller once every started call has returned.
/// A loop called from inside a loop that runs on several threads runs on its caller's thread
/// alone, so nested loops start no more threads than the outer one. The helping threads are
/// kept between loops (started when more are asked for at once than are waiting), so a loop
/// does not pay for starting them.
void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& body);

}  // namespace platform
