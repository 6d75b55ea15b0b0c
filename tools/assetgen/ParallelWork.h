#pragma once

// Independent pieces of work run side by side on a few threads.

#include <cstddef>
#include <functional>

namespace assetgen {

// The processors this process may run on: its CPU affinity (taskset, a cgroup's cpuset), which
// can be far fewer than the machine has; the machine's count where the affinity cannot be read.
size_t usableCores();

// Calls work(i) once for every i in [0, count), on up to `threads` threads (the calling one
// among them), each taking the next index when done with its last; returns when all are done.
// 0 threads means one per usable core.
void runSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work);

}  // namespace assetgen
