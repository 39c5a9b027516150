#include "kiln/spine/bone.h"

#include <cmath>

#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

float cosDeg(float d) { return std::cos(degreesToRadians(d)); }
float sinDeg(float d) { return std::sin(degreesToRadians(d)); }
float atan2Deg(float y, float x) { return radiansToDegrees(std::atan2(y, x)); }
float wrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

}  // namespace

Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

const std::string& Bone::getName() const { return data_->name; }

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
    shearX = data_->shearX;
    shearY = data_->shearY;
}

void Bone::updateWorldTransform(const Skeleton& skeleton) {
    updateWorldTransformWith(skeleton, x, y, rotation, scaleX, scaleY, shearX, shearY);
}

void Bone::updateWorldTransformWith(const Skeleton& skeleton, float x, float y, float rotation, float scaleX,
                                    float scaleY, float shearX, float shearY) {
    ax = x;
    ay = y;
    arotation = rotation;
    ascaleX = scaleX;
    ascaleY = scaleY;
    ashearX = shearX;
    ashearY = shearY;
    appliedValid = true;
    const float sx = skeleton.scaleX, sy = skeleton.scaleY;
    // The bone's own axes before any inheritance: x axis at rotation + shearX,
    // y axis at rotation + 90 + shearY, each scaled.
    float rx = rotation + shearX, ry = rotation + 90 + shearY;
    float la = cosDeg(rx) * scaleX, lb = cosDeg(ry) * scaleY;
    float lc = sinDeg(rx) * scaleX, ld = sinDeg(ry) * scaleY;

    if (!parent_) {
        // The root sits in skeleton space, mirrored/scaled by the skeleton.
        a = la * sx;
        b = lb * sx;
        c = lc * sy;
        d = ld * sy;
        worldX = x * sx + skeleton.x;
        worldY = y * sy + skeleton.y;
        return;
    }

    const Bone& p = *parent_;
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    worldX = pa * x + pb * y + p.worldX;
    worldY = pc * x + pd * y + p.worldY;

    switch (data_->transformMode) {
        case TransformMode::Normal:
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        case TransformMode::OnlyTranslation:
            a = la;
            b = lb;
            c = lc;
            d = ld;
            break;
        case TransformMode::NoRotationOrReflection: {
            // Keep the parent's scale and shear but undo its rotation: build a
            // parent frame whose x axis keeps its length and whose y axis is
            // the x axis turned a quarter turn, scaled to keep the area.
            float s = pa * pa + pc * pc;
            float parentRotation;
            if (s > 0.0001f) {
                s = std::fabs(pa * pd - pb * pc) / s;
                pa /= sx;
                pc /= sy;
                pb = pc * s;
                pd = pa * s;
                parentRotation = atan2Deg(pc, pa);
            } else {
                pa = 0;
                pc = 0;
                parentRotation = 90 - atan2Deg(pd, pb);
            }
            float frx = rotation + shearX - parentRotation;
            float fry = rotation + shearY - parentRotation + 90;
            la = cosDeg(frx) * scaleX;
            lb = cosDeg(fry) * scaleY;
            lc = sinDeg(frx) * scaleX;
            ld = sinDeg(fry) * scaleY;
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Follow the parent's rotation (the direction the parent maps the
            // bone's rotation to) with unit length, then apply our own scale.
            float cs = cosDeg(rotation), sn = sinDeg(rotation);
            float za = (pa * cs + pb * sn) / sx;
            float zc = (pc * cs + pd * sn) / sy;
            float s = std::sqrt(za * za + zc * zc);
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            s = std::sqrt(za * za + zc * zc);
            bool parentMirrored = pa * pd - pb * pc < 0;
            bool skeletonMirrored = (sx < 0) != (sy < 0);
            if (data_->transformMode == TransformMode::NoScale && parentMirrored != skeletonMirrored) s = -s;
            float r = kPi / 2 + std::atan2(zc, za);
            float zb = std::cos(r) * s;
            float zd = std::sin(r) * s;
            la = cosDeg(shearX) * scaleX;
            lb = cosDeg(90 + shearY) * scaleY;
            lc = sinDeg(shearX) * scaleX;
            ld = sinDeg(90 + shearY) * scaleY;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            break;
        }
    }
    // The modes that drop part of the parent still show through the
    // skeleton's own scale and mirroring.
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
}

void Bone::updateAppliedTransform(const Skeleton& skeleton) {
    appliedValid = true;
    // The local matrix r = parent^-1 * world, and the local position.
    float ra, rb, rc, rd;
    if (!parent_) {
        const float sx = skeleton.scaleX, sy = skeleton.scaleY;
        if (sx == 0 || sy == 0) return;
        ax = (worldX - skeleton.x) / sx;
        ay = (worldY - skeleton.y) / sy;
        ra = a / sx;
        rb = b / sx;
        rc = c / sy;
        rd = d / sy;
    } else {
        const Bone& p = *parent_;
        float det = p.a * p.d - p.b * p.c;
        if (det == 0) return;
        float inv = 1 / det;
        float dx = worldX - p.worldX, dy = worldY - p.worldY;
        ax = (dx * p.d - dy * p.b) * inv;
        ay = (dy * p.a - dx * p.c) * inv;
        ra = (p.d * a - p.b * c) * inv;
        rb = (p.d * b - p.b * d) * inv;
        rc = (p.a * c - p.c * a) * inv;
        rd = (p.a * d - p.c * b) * inv;
    }
    // Read rotation and scale off the x axis, shear off the y axis' angle to
    // it; a mirrored matrix gets a negative y scale.
    ashearX = 0;
    ascaleX = std::sqrt(ra * ra + rc * rc);
    float lengthY = std::sqrt(rb * rb + rd * rd);
    if (ascaleX > 0.0001f) {
        arotation = atan2Deg(rc, ra);
        bool mirrored = ra * rd - rb * rc < 0;
        ascaleY = mirrored ? -lengthY : lengthY;
        float axisY = atan2Deg(rd, rb) + (mirrored ? 180 : 0);
        ashearY = lengthY > 0.0001f ? wrapDegrees(axisY - arotation - 90) : 0;
    } else {
        ascaleX = 0;
        ascaleY = lengthY;
        ashearY = 0;
        arotation = atan2Deg(rd, rb) - 90;
    }
}

void Bone::rotateWorld(float degrees) {
    float cs = cosDeg(degrees), sn = sinDeg(degrees);
    float na = cs * a - sn * c, nb = cs * b - sn * d;
    float nc = sn * a + cs * c, nd = sn * b + cs * d;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    appliedValid = false;
}

float Bone::getWorldRotationX() const { return atan2Deg(c, a); }
float Bone::getWorldRotationY() const { return atan2Deg(d, b); }
float Bone::getWorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::getWorldScaleY() const { return std::sqrt(b * b + d * d); }

Vec2 Bone::worldToLocal(Vec2 world) const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float inv = 1 / det;
    float dx = world.x - worldX, dy = world.y - worldY;
    return {(dx * d - dy * b) * inv, (dy * a - dx * c) * inv};
}

}  // namespace kiln
