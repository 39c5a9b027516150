/*
 * Answers hit tests against the bounding boxes a skeleton's slots currently show. update() turns
 * those boxes into world polygons, and the queries read just the stored result, so they answer for
 * the pose at the last update() and not for later movement. Boxes, slots and polygons sit in
 * parallel lists, which is how the number of a polygon that was hit leads back to its slot and
 * attachment. The slot and attachment pointers are not owned here and must not be used after the
 * skeleton is gone.
 */
#include "kiln/spine/skeleton_bounds.h"

#include <algorithm>

#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

// Whether segments ab and cd share a point (touching counts).
bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The sign tells on which side of the line pq the point r lies; 0 means it is on the line.
    auto orient = [](Vec2 p, Vec2 q, Vec2 r) { return (q - p).cross(r - p); };
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r collinear with pq
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    float d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    // A true crossing has the ends of each segment strictly on opposite sides of the other. For
    // (0,0)-(2,2) against (0,2)-(2,0), d1 to d4 are -4, 4, 4, -4, so they cross.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero puts an end on the other segment's line, and the range check decides whether it lies
    // within the segment. This covers touching ends and overlapping collinear segments.
    if (d1 == 0 && onSegment(c, d, a)) return true;
    if (d2 == 0 && onSegment(c, d, b)) return true;
    if (d3 == 0 && onSegment(a, b, c)) return true;
    if (d4 == 0 && onSegment(a, b, d)) return true;
    return false;
}

}  // namespace

bool Polygon::containsPoint(Vec2 p) const {
    bool inside = false;
    size_t n = vertices.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = vertices[i], b = vertices[j];
        // Counts edges with exactly one end above p.y. A vertex shared by two edges is thus not
        // counted twice in passing, and horizontal edges are skipped, so the division below never
        // has a zero divisor. In the square (0,0) to (2,2), the point (1,1) has only the edge at x
        // = 2 to its right: one toggle, inside.
        if ((a.y > p.y) != (b.y > p.y)) {
            float xCross = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < xCross) inside = !inside;
        }
    }
    return inside;
}

bool Polygon::intersectsSegment(Vec2 a, Vec2 b) const {
    size_t n = vertices.size();
    if (n < 2) return false;
    // j trails i and starts at the last vertex, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if (segmentsIntersect(a, b, vertices[j], vertices[i])) return true;
    return false;
}

Rect Polygon::boundingRect() const {
    if (vertices.empty()) return {};
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (Vec2 v : vertices) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SkeletonBounds::update(const Skeleton& skeleton, bool updateAabb) {
    boxes_.clear();
    slots_.clear();
    polygons_.clear();
    for (auto& slot : skeleton.getSlots()) {
        const Attachment* a = slot->getAttachment();
        if (!a || a->getType() != AttachmentType::BoundingBox) continue;
        auto box = static_cast<const BoundingBoxAttachment*>(a);
        scratch_.resize(box->worldVerticesLength);
        box->computeWorldVertices(*slot, skeleton, scratch_.data());
        Polygon polygon;
        // The values are x, y pairs; the i + 1 bound leaves out an unpaired last value.
        for (int i = 0; i + 1 < box->worldVerticesLength; i += 2) polygon.vertices.emplace_back(scratch_[i], scratch_[i + 1]);
        boxes_.push_back(box);
        slots_.push_back(slot.get());
        polygons_.push_back(std::move(polygon));
    }
    // Returning here leaves aabb_ as an earlier update made it, although the polygons are new.
    if (!updateAabb) return;
    aabb_ = Rect();
    // The first rectangle is taken as it is, because a union with the empty one could stretch the
    // result to the origin.
    bool firstRect = true;
    for (auto& p : polygons_) {
        if (p.vertices.empty()) continue;
        Rect r = p.boundingRect();
        aabb_ = firstRect ? r : aabb_.unionWith(r);
        firstRect = false;
    }
}

const Polygon* SkeletonBounds::getPolygon(const BoundingBoxAttachment* attachment) const {
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i] == attachment) return &polygons_[i];
    return nullptr;
}

SkeletonBounds::Hit SkeletonBounds::containsPoint(Vec2 p) const {
    for (size_t i = 0; i < polygons_.size(); ++i)
        if (polygons_[i].containsPoint(p)) return Hit{slots_[i], boxes_[i]};
    return {};
}

SkeletonBounds::Hit SkeletonBounds::intersectsSegment(Vec2 a, Vec2 b) const {
    for (size_t i = 0; i < polygons_.size(); ++i)
        if (polygons_[i].intersectsSegment(a, b)) return Hit{slots_[i], boxes_[i]};
    return {};
}

bool SkeletonBounds::aabbIntersectsSegment(Vec2 a, Vec2 b) const {
    if (polygons_.empty()) return false;
    // A segment wholly inside crosses no side, so the ends are tested before the sides.
    if (aabb_.containsPoint(a) || aabb_.containsPoint(b)) return true;
    Vec2 c[4] = {{aabb_.minX(), aabb_.minY()}, {aabb_.maxX(), aabb_.minY()}, {aabb_.maxX(), aabb_.maxY()}, {aabb_.minX(), aabb_.maxY()}};
    for (int i = 0; i < 4; ++i)
        if (segmentsIntersect(a, b, c[i], c[(i + 1) % 4])) return true;
    return false;
}

}  // namespace kiln
