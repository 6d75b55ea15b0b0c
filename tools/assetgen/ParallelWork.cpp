#include "tools/assetgen/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace assetgen {

size_t usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<size_t>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

size_t ThreadBudget::borrow(size_t wanted) {
    size_t busy = busy_.load();
    for (;;) {
        const size_t idle = busy < threads_ ? threads_ - busy : 0;
        const size_t taken = std::min(wanted, idle);
        if (taken == 0) return 0;
        if (busy_.compare_exchange_weak(busy, busy + taken)) return taken;
    }
}

void runSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work) {
    if (threads == 0) threads = usableCores();
    threads = std::max<size_t>(1, std::min(count, threads));
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

}  // namespace assetgen
