#pragma once
// Independent pieces of work spread over a few threads, the caller's among
// them: the art a frame has not drawn yet is drawn this way.
#include <cstddef>
#include <functional>

namespace kl::render {

// Calls `work(i)` once for every i below `count`, on as many threads as the
// machine has cores (at most `mostThreads`, the caller's included), and
// returns when every piece is done. Pieces are taken in order.
constexpr unsigned mostThreads = 8;
void onThreads(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace kl::render
