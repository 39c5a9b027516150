#pragma once
// Turns a posed skeleton into textured triangles: one run of vertices and
// indices per stretch of slots that share an atlas page, blend mode and tint
// black, in draw order. Colours are premultiplied. Slots after a clipping
// attachment, up to its end slot, are cut to its polygon. Needs no GL context, so it can be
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
class ClippingAttachment;
class Skeleton;
class Slot;

// GL blend factors for a slot blend mode over premultiplied colours.
BlendFunc blendFuncFor(BlendMode mode);

class SkeletonGeometry {
public:
    struct Batch {
        const AtlasPage* page = nullptr;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from firstVertex
        // Two-colour tint: texture black shows as `dark` (straight colour),
        // white as the vertex colour.
        bool twoColor = false;
        Color4F dark{0, 0, 0, 1};
    };

    // `transform` maps skeleton space to the output space (identity for
    // skeleton space); `tint` multiplies every colour (node colour and opacity).
    void build(const Skeleton& skeleton, const AffineTransform& transform, Color4F tint);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // The rectangle around every drawn vertex (empty when nothing is drawn).
    Rect bounds() const;

    // Most vertices a clipping polygon may have (the reader refuses larger ones).
    static constexpr int kMaxClipVertices = 128;

private:
    Batch& batchFor(const AtlasPage* page, BlendMode blend, const Color4F* dark, int vertexCount);
    void startClipping(const Slot& slot, const ClippingAttachment& clip, const Skeleton& skeleton);
    // Cuts the triangles in world_ / uvs to the clipping pieces into clipped*_.
    void clipTriangles(const float* uvs, const uint16_t* tris, int indexCount);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    std::vector<float> world_;
    // Clipping: the polygon cut into convex counter-clockwise pieces (x, y
    // pairs), the slot that ends it, and the cut triangles.
    std::vector<std::vector<float>> clipPieces_;
    int clipEnd_ = -1;
    bool clipping_ = false;
    std::vector<float> clippedXY_, clippedUV_;
    std::vector<uint16_t> clippedTris_;
    std::vector<float> polygon_, scratch_;
};

}  // namespace kiln
