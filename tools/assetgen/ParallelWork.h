#pragma once

// Independent pieces of work run side by side on a few threads.

#include <atomic>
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

// How many of a budget of threads are at work, so that a piece of work running on one of them
// can borrow the idle ones for a while: side by side pieces take one each, and once the last
// pieces are handed out the threads that have none left are idle.
class ThreadBudget {
public:
    explicit ThreadBudget(size_t threads) : threads_(threads) {}
    ThreadBudget(const ThreadBudget&) = delete;
    ThreadBudget& operator=(const ThreadBudget&) = delete;

    // A thread starts or ends a piece of work.
    void start() { ++busy_; }
    void finish() { --busy_; }
    // Up to `wanted` idle threads, counted as busy until given back; 0 when none is idle.
    size_t borrow(size_t wanted);
    void giveBack(size_t count) { busy_ -= count; }

private:
    const size_t threads_;
    std::atomic<size_t> busy_{0};
};

}  // namespace assetgen
