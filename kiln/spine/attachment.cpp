/*
 * Places attachments in skeleton space and maps their pictures onto atlas pages. The work has two
 * stages: the update methods store corners and texture coordinates that depend only on the
 * attachment and its region, and the const compute methods combine stored geometry with the
 * current bone matrices. updateGeometry therefore has to run before a region's world corners mean
 * anything, and either update method has to run again after its inputs change. Bone world
 * transforms must be current before a compute call, and the caller supplies output arrays that are
 * large enough.
 */
#include "kiln/spine/attachment.h"

#include <cmath>

#include "kiln/base/geometry.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"

namespace kiln {

void RegionAttachment::updateGeometry() {
    // Without a region the rectangle covers the attachment's full size.
    float origW = width, origH = height, packedW = width, packedH = height, offX = 0, offY = 0;
    // Both original sizes must be positive, since they become divisors below; otherwise the
    // full-size defaults stay.
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        origW = static_cast<float>(region->originalWidth);
        origH = static_cast<float>(region->originalHeight);
        packedW = static_cast<float>(region->width);
        packedH = static_cast<float>(region->height);
        offX = static_cast<float>(region->offsetX);
        offY = static_cast<float>(region->offsetY);
    }
    // Whitespace the packer stripped is not drawn: the quad covers only the
    // packed part, placed where it sat in the original picture.
    float regionScaleX = origW > 0 ? width / origW * scaleX : 0;
    float regionScaleY = origH > 0 ? height / origH * scaleY : 0;
    // With width 100, originalWidth 50, offsetX 5, packed width 30 and scaleX 1, one picture pixel
    // is 2 units, so left is -50 + 10 = -40 and right is -40 + 60 = 20.
    float left = -width / 2 * scaleX + offX * regionScaleX;
    float bottom = -height / 2 * scaleY + offY * regionScaleY;
    float right = left + packedW * regionScaleX;
    float top = bottom + packedH * regionScaleY;
    // Scale is already in the corners, so the order is scale, rotate, then move by (x, y).
    float cs = std::cos(degreesToRadians(rotation)), sn = std::sin(degreesToRadians(rotation));
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        float px = corners[i], py = corners[i + 1];
        offsets[i] = x + px * cs - py * sn;
        offsets[i + 1] = y + px * sn + py * cs;
    }

    float u = 0, v = 0, u2 = 1, v2 = 1;
    bool rotated = false;
    if (region) {
        u = region->u; v = region->v; u2 = region->u2; v2 = region->v2;
        rotated = region->rotated();
    }
    if (rotated) {
        // The picture lies turned counter-clockwise on the page: its bottom
        // edge runs down the page's right side.
        const float r[8] = {u2, v2, u, v2, u, v, u2, v};
        for (int i = 0; i < 8; ++i) uvs[i] = r[i];
    } else {
        const float r[8] = {u, v2, u, v, u2, v, u2, v2};
        for (int i = 0; i < 8; ++i) uvs[i] = r[i];
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    for (int i = 0; i < 8; i += 2) {
        float ox = offsets[i], oy = offsets[i + 1];
        out[i] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

void VertexAttachment::computeWorldVertices(const Slot& slot, const Skeleton& skeleton, float* out) const {
    // Deformed positions replace the set-up ones: x, y per vertex, or per
    // (vertex, bone) pair when weighted.
    const std::vector<float>& deform = slot.deform;
    // A deform of another length, or one held while the slot shows a different attachment, is
    // ignored and the set-up vertices are used.
    const bool deformed = !deform.empty() && static_cast<int>(deform.size()) == deformLength() &&
                          slot.getAttachment() == this;
    if (!isWeighted()) {
        const Bone& bone = slot.getBone();
        const float* v = deformed ? deform.data() : vertices.data();
        // The smaller length keeps reads inside the source; output beyond n is left untouched.
        int n = std::min<int>(worldVerticesLength, static_cast<int>(deformed ? deform.size() : vertices.size()));
        for (int i = 0; i + 1 < n; i += 2) {
            float vx = v[i], vy = v[i + 1];
            out[i] = bone.a * vx + bone.b * vy + bone.worldX;
            out[i + 1] = bone.c * vx + bone.d * vy + bone.worldY;
        }
        return;
    }
    const auto& skeletonBones = skeleton.getBones();
    // Three cursors advance at different rates: a vertex bound to 2 bones uses 3 entries of bones,
    // 6 of vertices and 4 of deform.
    size_t bi = 0, vi = 0, di = 0;
    for (int w = 0; w < worldVerticesLength; w += 2) {
        float wx = 0, wy = 0;
        int count = bones[bi++];
        for (int k = 0; k < count; ++k, vi += 3, di += 2) {
            const Bone& bone = *skeletonBones[bones[bi++]];
            float vx = vertices[vi], vy = vertices[vi + 1], weight = vertices[vi + 2];
            if (deformed) {
                vx = deform[di];
                vy = deform[di + 1];
            }
            // Weights are not normalised here: unless they add up to 1, the bone's translation is
            // scaled along with the vertex.
            wx += (bone.a * vx + bone.b * vy + bone.worldX) * weight;
            wy += (bone.c * vx + bone.d * vy + bone.worldY) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

Vec2 PointAttachment::computeWorldPosition(const Bone& bone) const { return bone.localToWorld({x, y}); }

// Turns the direction by the bone's matrix without its translation, so bone scale, shear and
// mirroring also affect the angle.
float PointAttachment::computeWorldRotation(const Bone& bone) const {
    float cs = std::cos(degreesToRadians(rotation)), sn = std::sin(degreesToRadians(rotation));
    float wx = cs * bone.a + sn * bone.b, wy = cs * bone.c + sn * bone.d;
    return radiansToDegrees(std::atan2(wy, wx));
}

void MeshAttachment::updateUVs() {
    uvs.resize(regionUVs.size());
    if (!region || region->page == nullptr || region->page->width <= 0 || region->page->height <= 0) {
        uvs = regionUVs;
        return;
    }
    // regionUVs span the original picture (v down); find each point on the
    // page, allowing for stripped whitespace and a quarter-turned region.
    const AtlasRegion& r = *region;
    float ow = static_cast<float>(r.originalWidth), oh = static_cast<float>(r.originalHeight);
    // offsetY counts from the bottom but v runs down: with original height 100, offsetY 10 and
    // packed height 60, 30 rows were stripped from the top, so v = 0.5 gives qy = 20.
    float stripTop = oh - r.offsetY - r.height;
    float pageW = static_cast<float>(r.page->width), pageH = static_cast<float>(r.page->height);
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        float qx = regionUVs[i] * ow - r.offsetX;
        float qy = regionUVs[i + 1] * oh - stripTop;
        float px, py;
        if (r.rotated()) {
            // The picture's top-left (qx = 0, qy = 0) lands at the bottom-left of the packed
            // rectangle, (r.x, r.y + r.width).
            px = r.x + qy;
            py = r.y + r.width - qx;
        } else {
            px = r.x + qx;
            py = r.y + qy;
        }
        uvs[i] = px / pageW;
        uvs[i + 1] = py / pageH;
    }
}

}  // namespace kiln
