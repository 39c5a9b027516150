// Skeleton playback per frame: 100 skeletons of 30 bones with two two-bone
// IK chains and a deformed mesh each, each frame advancing the animation
// state, applying it, updating world transforms (with the constraints) and
// generating the vertices to draw. The skeletons are generated here.
//
// Before beziers were sampled at load and constraints and deforms were
// played (kiln/spine of 24 Dec 2026, 03:00 UTC), these same skeletons cost
// 0.31 ms a frame with 4 attachments and 2.6 ms with 120 (median of 3 on
// the 15-core build machine), with the IK chains and the deform skipped;
// with them played the figures stayed about the same (0.31 ms, 2.4-2.6 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kiln/spine/animation_state.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_geometry.h"
#include "kiln/spine/skeleton_json.h"

using namespace kiln;

namespace {

constexpr int kSkeletons = 100;
constexpr int kBones = 30;

const char* kAtlas = "bench.png\nsize: 256,256\nfilter: Linear,Linear\n"
                     "part\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n";

// A tree of `kBones` bones (each hangs off the one two before it, so the odd
// and the even ones make two long chains), with `attachments` slots spread
// over the bones: every other one a region, the rest 4x4-vertex meshes
// weighted over their bone and its parent. Two IK constraints bend the ends
// of the chains towards a bone of the other chain. One looping animation
// turns every bone on a bezier, moves a few, fades a slot and deforms the
// first mesh.
std::string makeSkeletonJson(int attachments) {
    std::string j = R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "b0"})";
    for (int i = 1; i < kBones; ++i)
        j += ",{\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(i < 2 ? 0 : i - 2) +
             "\", \"x\": 12, \"rotation\": " + std::to_string(i * 7 % 40 - 20) + "}";
    j += "], \"slots\": [";
    for (int s = 0; s < attachments; ++s) {
        if (s) j += ",";
        j += "{\"name\": \"s" + std::to_string(s) + "\", \"bone\": \"b" + std::to_string(1 + s % (kBones - 1)) +
             "\", \"attachment\": \"a\"}";
    }
    j += R"(], "skins": [{"name": "default", "attachments": {)";
    for (int s = 0; s < attachments; ++s) {
        if (s) j += ",";
        j += "\"s" + std::to_string(s) + "\": {\"a\": ";
        if (s % 2 == 0) {
            j += R"({"path": "part", "width": 32, "height": 32})";
        } else {
            int bone = 1 + s % (kBones - 1);
            int parent = bone < 2 ? 0 : bone - 2;
            std::string uvs, vertices, triangles;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    if (!uvs.empty()) { uvs += ","; vertices += ","; }
                    uvs += std::to_string(x / 3.0) + "," + std::to_string(y / 3.0);
                    std::string px = std::to_string(x * 10), py = std::to_string(y * 10);
                    vertices += "2," + std::to_string(bone) + "," + px + "," + py + ",0.7," + std::to_string(parent) +
                                "," + px + "," + py + ",0.3";
                }
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    int v = y * 4 + x;
                    for (int t : {v, v + 1, v + 5, v, v + 5, v + 4}) {
                        if (!triangles.empty()) triangles += ",";
                        triangles += std::to_string(t);
                    }
                }
            j += "{\"type\": \"mesh\", \"path\": \"part\", \"uvs\": [" + uvs + "], \"vertices\": [" + vertices +
                 "], \"triangles\": [" + triangles + "], \"hull\": 12}";
        }
        j += "}";
    }
    j += R"(}}], "animations": {"move": {"bones": {)";
    for (int i = 0; i < kBones; ++i) {
        if (i) j += ",";
        j += "\"b" + std::to_string(i) + "\": {\"rotate\": [{\"angle\": 0, \"curve\": 0.25, \"c3\": 0.75}, "
             "{\"time\": 1, \"angle\": " + std::to_string(10 + i) + ", \"curve\": 0.25, \"c3\": 0.75}, {\"time\": 2, \"angle\": 0}]";
        if (i % 5 == 0) j += R"(, "translate": [{"x": 0}, {"time": 1, "x": 5, "y": 3}, {"time": 2}])";
        j += "}";
    }
    j += R"(}, "slots": {"s0": {"color": [{"color": "ffffffff"}, {"time": 2, "color": "ffffff40"}]}})";
    // Every (vertex, bone) pair of mesh s1 moves a little by t = 1.
    std::string offsets;
    for (int k = 0; k < 32; ++k) offsets += std::string(k ? "," : "") + std::to_string(k % 5) + "," + std::to_string(k % 3);
    j += R"(, "deform": {"default": {"s1": {"a": [{"curve": 0.25, "c3": 0.75}, {"time": 1, "vertices": [)" + offsets +
         R"(], "curve": 0.25, "c3": 0.75}, {"time": 2}]}}})";
    j += "}}, \"ik\": [";
    j += R"({"name": "odd", "bones": ["b25", "b27"], "target": "b2"},)";
    j += R"({"name": "even", "bones": ["b26", "b28"], "target": "b1", "bendPositive": false})";
    j += "]}";
    return j;
}

void BM_SkeletonFrame(benchmark::State& st) {
    const int attachments = static_cast<int>(st.range(0));
    auto atlas = Atlas::parse(kAtlas, "", "bench.atlas");
    auto data = SkeletonJson::readText(makeSkeletonJson(attachments), "bench.json", atlas);
    if (!data) {
        st.SkipWithError("generated skeleton did not load");
        return;
    }
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < kSkeletons; ++i) {
        skeletons.push_back(std::make_unique<Skeleton>(data));
        states.push_back(std::make_unique<AnimationState>(data));
        states.back()->setAnimation(0, "move", true);
        states.back()->update(0.013f * i);  // spread the skeletons over the animation
    }
    SkeletonGeometry geometry;
    size_t vertices = 0;
    for (auto _ : st) {
        vertices = 0;
        for (int i = 0; i < kSkeletons; ++i) {
            states[i]->update(1.0f / 60);
            states[i]->apply(*skeletons[i]);
            skeletons[i]->updateWorldTransform();
            geometry.build(*skeletons[i], AffineTransform::translation(320, 480), Color4F(1, 1, 1, 1));
            vertices += geometry.vertices().size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    st.counters["vertices_per_frame"] = static_cast<double>(vertices);
}

}  // namespace

// 4 attachments per skeleton, and one set with 4 per bone for a heavier load.
BENCHMARK(BM_SkeletonFrame)->Arg(4)->Arg(4 * kBones)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
