#include "render/sdl/work_threads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kl::render {

void onThreads(const std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    // Two pieces a thread at least: starting one costs about as much as a
    // small piece.
    const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads);
    const std::size_t helpers = std::min(cores, (count + 1) / 2);
    std::vector<std::jthread> threads;
    for (std::size_t t = 1; t < helpers; ++t) threads.emplace_back(take);
    take();
}

}  // namespace kl::render
