#include "tools/assetgen/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace assetgen {

void runSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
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
