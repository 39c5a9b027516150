/*
 * Walks a posed skeleton's slots in draw order and turns region and mesh attachments into
 * vertices, 16-bit indices and batches. build() places an attachment's corners in world_, mixes
 * its colour, has clipTriangles() cut it while a clipping attachment is active, and appends the
 * result to the batch that batchFor() picks. startClipping() prepares the convex pieces that the
 * cutting needs, so it has to run before the slots it affects. The working buffers and the results
 * are members that the next build() overwrites, so results must be used before then.
 */
#include "kiln/spine/skeleton_geometry.h"

#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

constexpr uint32_t kGlOne = 1, kGlOneMinusSrcColor = 0x0301, kGlOneMinusSrcAlpha = 0x0303,
                   kGlDstColor = 0x0306;
// Indices are 16 bits wide and count from the start of their batch, so a full batch uses 0 to
// 65534.
constexpr int kMaxBatchVertices = 65535;

Color4B premultiplied(Color4F c) {
    float a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
    return Color4F(c.r * a, c.g * a, c.b * a, a).toBytes();
}

// > 0 when p lies left of the line a -> b.
float side(const float* a, const float* b, const float* p) {
    // Twice the signed area of triangle a, b, p. For a (0,0), b (1,0), p (0,1) it gives 1 * 1 - 0
    // * 0 = 1, so p is on the left.
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
}

// Cuts a simple counter-clockwise polygon (x, y pairs) into convex pieces:
// itself when convex, else its ears. A polygon that crosses itself keeps the
// ears found before the crossing.
void convexPieces(const std::vector<float>& poly, std::vector<std::vector<float>>& out) {
    out.clear();
    const int n = static_cast<int>(poly.size() / 2);
    if (n < 3) return;
    bool convex = true;
    // Each corner must turn left or go straight on, so points in the middle of a straight edge
    // don't force a split.
    for (int i = 0; i < n && convex; ++i)
        convex = side(&poly[2 * i], &poly[2 * ((i + 1) % n)], &poly[2 * ((i + 2) % n)]) >= 0;
    if (convex) {
        out.push_back(poly);
        return;
    }
    // Ear cutting: `left` holds the indices of the corners not yet cut off. Each round removes
    // one, so n corners give up to n - 2 triangles.
    std::vector<int> left(n);
    for (int i = 0; i < n; ++i) left[i] = i;
    while (left.size() > 3) {
        bool found = false;
        const int m = static_cast<int>(left.size());
        for (int k = 0; k < m && !found; ++k) {
            const float* a = &poly[2 * left[(k + m - 1) % m]];
            const float* b = &poly[2 * left[k]];
            const float* c = &poly[2 * left[(k + 1) % m]];
            // A corner that turns right or is flat can't be an ear; cutting there would cover area
            // outside the polygon.
            if (side(a, b, c) <= 0) continue;
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                if (j == k || j == (k + m - 1) % m || j == (k + 1) % m) continue;
                const float* p = &poly[2 * left[j]];
                // A corner on the triangle's border counts as inside, so an ear that merely
                // touches another corner is put off.
                empty = !(side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0);
            }
            if (!empty) continue;
            out.push_back({a[0], a[1], b[0], b[1], c[0], c[1]});
            left.erase(left.begin() + k);
            found = true;
        }
        if (!found) return;
    }
    const float* a = &poly[2 * left[0]];
    const float* b = &poly[2 * left[1]];
    const float* c = &poly[2 * left[2]];
    if (side(a, b, c) > 0) out.push_back({a[0], a[1], b[0], b[1], c[0], c[1]});
}

}  // namespace

// The source factor is One where alpha was already multiplied in. Screen gives src + dst * (1 -
// src): 0.5 over 0.5 becomes 0.75.
BlendFunc blendFuncFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return {kGlOne, kGlOneMinusSrcAlpha};
        case BlendMode::Additive: return {kGlOne, kGlOne};
        case BlendMode::Multiply: return {kGlDstColor, kGlOneMinusSrcAlpha};
        case BlendMode::Screen: return {kGlOne, kGlOneMinusSrcColor};
    }
    return BlendFunc::premultiplied();
}

// Only the last batch is a candidate, since joining an earlier one would change the draw order.
// The reference holds until batches_ grows again, so the caller fills one batch before asking for
// the next.
SkeletonGeometry::Batch& SkeletonGeometry::batchFor(const AtlasPage* page, BlendMode blend, const Color4F* dark,
                                                   int vertexCount) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        bool sameTint = last.twoColor == (dark != nullptr) &&
                        (!dark || (last.dark.r == dark->r && last.dark.g == dark->g && last.dark.b == dark->b));
        // The new vertices must fit as a whole: with 65530 in the batch, 5 more still join it but
        // 6 start a new one.
        if (last.page == page && last.blend == blend && sameTint && last.vertexCount + vertexCount <= kMaxBatchVertices)
            return last;
    }
    Batch b;
    b.page = page;
    b.blend = blend;
    if (dark) {
        b.twoColor = true;
        b.dark = Color4F(dark->r, dark->g, dark->b, 1);
    }
    b.firstVertex = static_cast<int>(vertices_.size());
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void SkeletonGeometry::startClipping(const Slot& slot, const ClippingAttachment& clip, const Skeleton& skeleton) {
    // A new clipping attachment replaces the running one, even when its own polygon is then turned
    // down for its size.
    clipping_ = false;
    const int n = clip.vertexCount();
    if (n < 3 || n > kMaxClipVertices) return;
    polygon_.resize(clip.worldVerticesLength);
    clip.computeWorldVertices(slot, skeleton, polygon_.data());
    // Make it counter-clockwise.
    float area = 0;
    // Shoelace sum, twice the signed area. The clockwise square (0,0), (0,1), (1,1), (1,0) gives
    // -2, so its corners are reversed below; side() can then treat left as inside.
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        area += polygon_[2 * i] * polygon_[2 * j + 1] - polygon_[2 * j] * polygon_[2 * i + 1];
    }
    if (area < 0)
        for (int i = 0; i < n / 2; ++i) {
            std::swap(polygon_[2 * i], polygon_[2 * (n - 1 - i)]);
            std::swap(polygon_[2 * i + 1], polygon_[2 * (n - 1 - i) + 1]);
        }
    convexPieces(polygon_, clipPieces_);
    clipEnd_ = clip.endSlot;
    clipping_ = true;
}

// Cuts each triangle against each convex piece on its own, so one triangle may yield several
// polygons. Corners aren't shared between them, and the output indices count from the start of
// clippedXY_.
void SkeletonGeometry::clipTriangles(const float* uvs, const uint16_t* tris, int indexCount) {
    clippedXY_.clear();
    clippedUV_.clear();
    clippedTris_.clear();
    // Each corner as x, y, u, v; cut by every edge of a piece in turn.
    std::vector<float>& in = scratch_;
    std::vector<float> out;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        for (const std::vector<float>& piece : clipPieces_) {
            in.clear();
            for (int k = 0; k < 3; ++k) {
                int v = tris[i + k];
                in.insert(in.end(), {world_[2 * v], world_[2 * v + 1], uvs[2 * v], uvs[2 * v + 1]});
            }
            const int edges = static_cast<int>(piece.size() / 2);
            for (int e = 0; e < edges && !in.empty(); ++e) {
                const float* a = &piece[2 * e];
                const float* b = &piece[2 * ((e + 1) % edges)];
                out.clear();
                const int count = static_cast<int>(in.size() / 4);
                for (int k = 0; k < count; ++k) {
                    const float* p = &in[4 * k];
                    const float* q = &in[4 * ((k + 1) % count)];
                    float sp = side(a, b, p), sq = side(a, b, q);
                    if (sp >= 0) out.insert(out.end(), p, p + 4);
                    if ((sp >= 0) != (sq >= 0)) {
                        // p and q lie on different sides, so sp - sq can't be zero. With sp = 3
                        // and sq = -1, f is 0.75: the new corner sits three quarters of the way to
                        // q, and its u, v are blended likewise.
                        float f = sp / (sp - sq);
                        for (int c = 0; c < 4; ++c) out.push_back(p[c] + (q[c] - p[c]) * f);
                    }
                }
                in.swap(out);
                // Cutting a triangle by convex pieces adds at most one corner
                // an edge; more means numbers gone bad (NaN, huge).
                if (in.size() > 4u * (3 + edges)) in.clear();
            }
            const int corners = static_cast<int>(in.size() / 4);
            if (corners < 3) continue;
            const int base = static_cast<int>(clippedXY_.size() / 2);
            // The indices below are 16 bits, so cutting stops here and keeps the triangles made so
            // far.
            if (base + corners > kMaxBatchVertices) return;
            for (int k = 0; k < corners; ++k) {
                clippedXY_.insert(clippedXY_.end(), {in[4 * k], in[4 * k + 1]});
                clippedUV_.insert(clippedUV_.end(), {in[4 * k + 2], in[4 * k + 3]});
            }
            // The cut polygon is convex, so a fan from its first corner fills it: five corners
            // give (0,1,2), (0,2,3), (0,3,4).
            for (int k = 1; k + 1 < corners; ++k)
                clippedTris_.insert(clippedTris_.end(), {static_cast<uint16_t>(base), static_cast<uint16_t>(base + k),
                                                         static_cast<uint16_t>(base + k + 1)});
        }
    }
}

void SkeletonGeometry::build(const Skeleton& skeleton, const AffineTransform& t, Color4F tint) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipping_ = false;
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    const Color4F sc = skeleton.color;
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* a = slot->getAttachment();
        // Clipping runs up to and including its end slot.
        struct EndClip {
            SkeletonGeometry& g;
            const Slot* slot;
            // Being a destructor, this runs on every `continue` below too, so an end slot that is
            // empty or fully transparent still ends the clipping.
            ~EndClip() {
                if (g.clipping_ && g.clipEnd_ == slot->getData().index) g.clipping_ = false;
            }
        } endClip{*this, slot};
        if (!a) continue;
        if (a->getType() == AttachmentType::Clipping) {
            startClipping(*slot, static_cast<const ClippingAttachment&>(*a), skeleton);
            continue;
        }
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
            // The copy loop reads two uvs for each vertex, so a mesh with fewer is left out.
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
        // With premultiplied colours, zero alpha also means zero colour, so the slot would add
        // nothing.
        if (mixed.a <= 0) continue;
        Color4B color = premultiplied(mixed);

        const float* xy = world_.data();
        if (clipping_) {
            clipTriangles(uvs, tris, indexCount);
            xy = clippedXY_.data();
            uvs = clippedUV_.data();
            tris = clippedTris_.data();
            vertexCount = static_cast<int>(clippedXY_.size() / 2);
            indexCount = static_cast<int>(clippedTris_.size());
            // Checked before batchFor(), so a slot that is cut away completely leaves no empty
            // batch behind.
            if (indexCount == 0) continue;
        }

        Batch& batch = batchFor(region->page, slot->getData().blendMode,
                                slot->getData().hasDarkColor ? &slot->darkColor : nullptr, vertexCount);
        // Taken before the counts grow. With 8 vertices already in the batch, the attachment's
        // index 2 is stored as 10.
        const uint16_t base = static_cast<uint16_t>(batch.vertexCount);
        for (int i = 0; i < vertexCount; ++i) {
            // The transform comes after the cutting, because the clipping polygon is in skeleton
            // space as well.
            Vec2 p = t.apply({xy[2 * i], xy[2 * i + 1]});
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
    // Starts from a real vertex, not from zero, so the origin isn't pulled into the rectangle.
    float x0 = vertices_[0].x, x1 = x0, y0 = vertices_[0].y, y1 = y0;
    for (const Vertex& v : vertices_) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kiln
