#pragma once
// Turns a posed skeleton into textured triangles: one run of vertices and
// indices per stretch of slots that share an atlas page and blend mode, in
// draw order. Colours are premultiplied. Needs no GL context, so it can be
// measured and tested on its own; SkeletonAnimation hands the runs to the
// renderer.
#include <cstdint>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/render/blend_func.h"
#include "kiln/render/renderer.h"
#include "kiln/spine/skeleton_data.h"

namespace kiln {

struct AtlasPage;
class Skeleton;

// GL blend factors for a slot blend mode over premultiplied colours.
BlendFunc blendFuncFor(BlendMode mode);

class SkeletonGeometry {
public:
    struct Batch {
        const AtlasPage* page = nullptr;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    };

    // `transform` maps skeleton space to the output space (identity for
    // skeleton space); `tint` multiplies every colour (node colour and opacity).
    void build(const Skeleton& skeleton, const AffineTransform& transform, Color4F tint);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // The rectangle around every drawn vertex (empty when nothing is drawn).
    Rect bounds() const;

private:
    Batch& batchFor(const AtlasPage* page, BlendMode blend, int vertexCount);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    std::vector<float> world_;
};

}  // namespace kiln
