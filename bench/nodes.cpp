// 10,000 nodes each running a Sequence of Move, Scale and Fade for one
// simulated second at 60 steps: the cost of the action system per node per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

using namespace kiln;

static void BM_ActionsPerNodePerFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& d = Director::instance();
    d.useSteppedClock(1.0 / 60.0);
    double totalNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        Scene* scene = Scene::create();
        d.runWithScene(scene);
        for (int i = 0; i < nodes; ++i) {
            Node* n = Node::create();
            scene->addChild(n);
            n->runAction(Sequence::create({MoveBy::create(0.4f, {10, 5}), ScaleTo::create(0.3f, 1.5f), FadeTo::create(0.3f, 40)}));
        }
        d.step();  // actions start counting from the first frame
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) d.step();
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_node_per_frame"] =
        benchmark::Counter(totalNs / (static_cast<double>(nodes) * 60), benchmark::Counter::kAvgIterations);
    d.reset();
}
BENCHMARK(BM_ActionsPerNodePerFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
