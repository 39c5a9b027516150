#include "kiln/spine/skeleton_geometry.h"

#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

constexpr uint32_t kGlOne = 1, kGlOneMinusSrcColor = 0x0301, kGlOneMinusSrcAlpha = 0x0303,
                   kGlDstColor = 0x0306;
constexpr int kMaxBatchVertices = 65535;

Color4B premultiplied(Color4F c) {
    float a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
    return Color4F(c.r * a, c.g * a, c.b * a, a).toBytes();
}

}  // namespace

BlendFunc blendFuncFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return {kGlOne, kGlOneMinusSrcAlpha};
        case BlendMode::Additive: return {kGlOne, kGlOne};
        case BlendMode::Multiply: return {kGlDstColor, kGlOneMinusSrcAlpha};
        case BlendMode::Screen: return {kGlOne, kGlOneMinusSrcColor};
    }
    return BlendFunc::premultiplied();
}

SkeletonGeometry::Batch& SkeletonGeometry::batchFor(const AtlasPage* page, BlendMode blend, int vertexCount) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.page == page && last.blend == blend && last.vertexCount + vertexCount <= kMaxBatchVertices) return last;
    }
    Batch b;
    b.page = page;
    b.blend = blend;
    b.firstVertex = static_cast<int>(vertices_.size());
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void SkeletonGeometry::build(const Skeleton& skeleton, const AffineTransform& t, Color4F tint) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    const Color4F sc = skeleton.color;
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* a = slot->getAttachment();
        if (!a) continue;
        const AtlasRegion* region = nullptr;
        const float* uvs = nullptr;
        const uint16_t* tris = nullptr;
        int vertexCount = 0, indexCount = 0;
        Color4F ac;
        if (a->getType() == AttachmentType::Region) {
            auto r = static_cast<const RegionAttachment*>(a);
            region = r->region;
            world_.resize(8);
            r->computeWorldVertices(slot->getBone(), world_.data());
            uvs = r->uvs;
            tris = kQuad;
            vertexCount = 4;
            indexCount = 6;
            ac = r->color;
        } else if (a->getType() == AttachmentType::Mesh) {
            auto m = static_cast<const MeshAttachment*>(a);
            region = m->region;
            vertexCount = m->vertexCount();
            if (vertexCount == 0 || m->triangles.empty() || m->uvs.size() < static_cast<size_t>(vertexCount) * 2) continue;
            world_.resize(m->worldVerticesLength);
            m->computeWorldVertices(*slot, skeleton, world_.data());
            uvs = m->uvs.data();
            tris = m->triangles.data();
            indexCount = static_cast<int>(m->triangles.size());
            ac = m->color;
        } else {
            continue;
        }
        if (!region || vertexCount > kMaxBatchVertices) continue;
        const Color4F& c = slot->color;
        Color4F mixed(sc.r * c.r * ac.r * tint.r, sc.g * c.g * ac.g * tint.g, sc.b * c.b * ac.b * tint.b,
                      sc.a * c.a * ac.a * tint.a);
        if (mixed.a <= 0) continue;
        Color4B color = premultiplied(mixed);

        Batch& batch = batchFor(region->page, slot->getData().blendMode, vertexCount);
        const uint16_t base = static_cast<uint16_t>(batch.vertexCount);
        for (int i = 0; i < vertexCount; ++i) {
            Vec2 p = t.apply({world_[2 * i], world_[2 * i + 1]});
            Vertex v;
            v.x = p.x;
            v.y = p.y;
            v.color = color;
            v.u = uvs[2 * i];
            v.v = uvs[2 * i + 1];
            vertices_.push_back(v);
        }
        for (int i = 0; i < indexCount; ++i) indices_.push_back(static_cast<uint16_t>(base + tris[i]));
        batch.vertexCount += vertexCount;
        batch.indexCount += indexCount;
    }
}

Rect SkeletonGeometry::bounds() const {
    if (vertices_.empty()) return {};
    float x0 = vertices_[0].x, x1 = x0, y0 = vertices_[0].y, y1 = y0;
    for (const Vertex& v : vertices_) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kiln
