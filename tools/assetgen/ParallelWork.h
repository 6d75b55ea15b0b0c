#pragma once

// Independent pieces of work run side by side on a few threads.

#include <cstddef>
#include <functional>

namespace assetgen {

// Calls work(i) once for every i in [0, count), on up to `threads` threads (the calling one
// among them), each taking the next index when done with its last; returns when all are done.
// 0 threads means one per core.
void runSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work);

}  // namespace assetgen
