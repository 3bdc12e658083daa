// The cost of one tick over a tree of 500 clips, as busy screens have it:
// playing clips with frame scripts, per-frame handlers, children that come
// and go with their parents' frames.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/services.h"
#include "platform/stage.h"

namespace {

class NoLog : public kl::DebugLog {
public:
    void line(const std::string&) override {}
};

const char* kTree = R"({"classes": {
  "MainTimeline": {"frames": 1, "children": [
    {"name": "group{1..50}", "class": "Group", "box": [0, 0, 100, 100]}]},
  "Group": {"frames": 8, "stops": [], "children": [
    {"name": "spin{1..6}", "class": "Spinner", "box": [0, 0, 10, 10]},
    {"name": "blink{1..3}", "class": "Spinner", "frames": [1, 4], "box": [0, 0, 10, 10]}]},
  "Spinner": {"frames": 12, "stops": [], "look": {"shape": "rect"}}
}})";

void BM_TickOf500Clips(benchmark::State& state) {
    NoLog log;
    const kl::Catalogue catalogue = kl::Catalogue::fromJsonText(kTree);
    kl::Stage stage(catalogue, log);
    long counter = 0;
    for (int f = 1; f <= 12; f += 3) stage.onFrame("Spinner", f, [&](kl::Clip&, int) { ++counter; });
    stage.onFrame("Group", 5, [&](kl::Clip& g, int) { g.child("spin1").gotoAndPlay(2); });
    stage.start();
    for (int i = 0; i < 10; ++i) stage.attach("loop" + std::to_string(i), [&] { ++counter; });
    for (auto _ : state) stage.tick();
    benchmark::DoNotOptimize(counter);
    state.counters["clips"] = 50 + 50 * 9;
}
BENCHMARK(BM_TickOf500Clips);

}  // namespace

BENCHMARK_MAIN();
