#pragma once
// What a slot can show: a textured rectangle (region), a textured triangle
// mesh that may be bound to several bones (mesh), an invisible polygon used
// for hit tests (bounding box), a curve for path constraints (path), a
// placed point (point) or a polygon that clips what is drawn after it
// (clipping). Attachments belong to skins and never change
// after loading; the pose lives in bones and slots.
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"

namespace kiln {

struct AtlasRegion;
class Bone;
class Skeleton;
class Slot;

enum class AttachmentType { Region, Mesh, BoundingBox, Path, Point, Clipping };

class Attachment {
public:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}
    virtual ~Attachment() = default;
    const std::string& getName() const { return name_; }
    AttachmentType getType() const { return type_; }

private:
    std::string name_;
    AttachmentType type_;
};

// A rectangle centred on (x, y) in its bone's space.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    const AtlasRegion* region = nullptr;  // null: nothing to draw

    // Corners in bone space and their texture coordinates, in the order
    // bottom-left, top-left, top-right, bottom-right (x, y pairs).
    float offsets[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float uvs[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // Recomputes offsets and uvs from the fields above and the region.
    void updateGeometry();
    // Four world (skeleton-space) corners into out[0..7].
    void computeWorldVertices(const Bone& bone, float* out) const;
};

// Vertices either in one bone's space (the slot's bone) or weighted over
// several bones. Weighted layout of `bones`: per vertex a count n, then n bone
// indices; `vertices` then holds n (x, y, weight) triples per vertex.
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    std::vector<int> bones;        // empty when unweighted
    std::vector<float> vertices;   // x, y pairs when unweighted
    int worldVerticesLength = 0;   // 2 per vertex

    bool isWeighted() const { return !bones.empty(); }
    int vertexCount() const { return worldVerticesLength / 2; }
    // How many numbers a deform key of this attachment holds: x, y per
    // vertex, or per (vertex, bone) pair when weighted.
    int deformLength() const { return isWeighted() ? static_cast<int>(vertices.size() / 3 * 2) : worldVerticesLength; }
    // All world (skeleton-space) vertices into out[0 .. worldVerticesLength),
    // with the slot's deform offsets when it has them for this attachment.
    void computeWorldVertices(const Slot& slot, const Skeleton& skeleton, float* out) const;
    // Whether deform keys made for `keyed` move this attachment too (itself,
    // or a linked mesh that takes its parent's deforms).
    virtual bool takesDeformOf(const VertexAttachment* keyed) const { return keyed == this; }
};

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Mesh) {}

    std::string path;
    std::vector<float> regionUVs;  // 0..1 over the whole picture, v = 0 at the top
    std::vector<float> uvs;        // page texture coordinates (after updateUVs)
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    Color4F color;
    const AtlasRegion* region = nullptr;
    // A linked mesh that follows the deform keys of its parent mesh.
    const MeshAttachment* deformParent = nullptr;

    void updateUVs();
    bool takesDeformOf(const VertexAttachment* keyed) const override {
        return keyed == this || (deformParent && keyed == deformParent);
    }
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::BoundingBox) {}
};

// Cubic bezier curves for path constraints: per point of the path three
// vertices (handle before, point, handle after). A closed path has a curve
// from every point to the next and from the last back to the first; an open
// one ignores the first point's handle before and the last point's handle
// after. `lengths` are the distances from the start to the end of each curve
// in the set-up pose.
class PathAttachment : public VertexAttachment {
public:
    explicit PathAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Path) {}

    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths;
    Color4F color;
};

// A point and a direction in the slot's bone space (a muzzle, a hand-hold).
class PointAttachment : public Attachment {
public:
    explicit PointAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Point) {}

    float x = 0, y = 0, rotation = 0;
    Color4F color;

    Vec2 computeWorldPosition(const Bone& bone) const;
    // Degrees counter-clockwise in skeleton space.
    float computeWorldRotation(const Bone& bone) const;
};

// Clips what slots from this one up to `endSlot` draw to its polygon.
class ClippingAttachment : public VertexAttachment {
public:
    explicit ClippingAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Clipping) {}

    int endSlot = -1;  // slot index; -1 clips to the end of the draw order
    Color4F color;
};

}  // namespace kiln
