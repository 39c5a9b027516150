#pragma once
// The world polygons of a skeleton's visible bounding-box attachments, for
// hit tests: which box holds a point, which outline a segment crosses, and
// the rectangle around them all. Computed on update() from the current world
// transforms; coordinates are skeleton space (the SkeletonAnimation node's
// own space).
#include <vector>

#include "kiln/base/geometry.h"

namespace kiln {

class BoundingBoxAttachment;
class Skeleton;
class Slot;

struct Polygon {
    std::vector<Vec2> vertices;

    // Even-odd rule; points on an edge may fall either way.
    bool containsPoint(Vec2 p) const;
    // True when the segment crosses the outline (a segment wholly inside does not).
    bool intersectsSegment(Vec2 a, Vec2 b) const;
    Rect boundingRect() const;
};

class SkeletonBounds {
public:
    struct Hit {
        const Slot* slot = nullptr;
        const BoundingBoxAttachment* attachment = nullptr;
        explicit operator bool() const { return attachment != nullptr; }
    };

    // Collects every slot's bounding box; with `updateAabb` also the overall rectangle.
    void update(const Skeleton& skeleton, bool updateAabb = true);

    const std::vector<const BoundingBoxAttachment*>& getBoundingBoxes() const { return boxes_; }
    const std::vector<Polygon>& getPolygons() const { return polygons_; }
    // The polygon of that attachment in the last update, or null.
    const Polygon* getPolygon(const BoundingBoxAttachment* attachment) const;

    // First box (in slot order) holding the point / crossed by the segment.
    Hit containsPoint(Vec2 p) const;
    Hit intersectsSegment(Vec2 a, Vec2 b) const;
    static bool containsPoint(const Polygon& polygon, Vec2 p) { return polygon.containsPoint(p); }
    static bool intersectsSegment(const Polygon& polygon, Vec2 a, Vec2 b) { return polygon.intersectsSegment(a, b); }

    // The rectangle around all polygons (empty at the origin when there are none).
    const Rect& getAabb() const { return aabb_; }
    float getMinX() const { return aabb_.minX(); }
    float getMinY() const { return aabb_.minY(); }
    float getMaxX() const { return aabb_.maxX(); }
    float getMaxY() const { return aabb_.maxY(); }
    float getWidth() const { return aabb_.size.width; }
    float getHeight() const { return aabb_.size.height; }
    bool aabbContainsPoint(Vec2 p) const { return !polygons_.empty() && aabb_.containsPoint(p); }
    bool aabbIntersectsSegment(Vec2 a, Vec2 b) const;

private:
    std::vector<const BoundingBoxAttachment*> boxes_;
    std::vector<const Slot*> slots_;
    std::vector<Polygon> polygons_;
    std::vector<float> scratch_;
    Rect aabb_;
};

}  // namespace kiln
