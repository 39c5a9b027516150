#include "kiln/spine/constraint.h"

#include <algorithm>
#include <cmath>

#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

constexpr float kEpsilon = 0.0001f;

float cosDeg(float d) { return std::cos(degreesToRadians(d)); }
float sinDeg(float d) { return std::sin(degreesToRadians(d)); }
float atan2Deg(float y, float x) { return radiansToDegrees(std::atan2(y, x)); }
// Into [-180, 180).
float wrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

std::vector<Bone*> bonesOf(const ConstraintData& data, Skeleton& skeleton) {
    std::vector<Bone*> out;
    for (const BoneData* b : data.bones) out.push_back(skeleton.getBones()[b->index].get());
    return out;
}

// A direction in skeleton space turned into the frame the bone's local
// rotation is measured in (its parent's, as its transform mode inherits it).
Vec2 intoParentFrame(const Skeleton& skeleton, const Bone& bone, Vec2 dir) {
    const Bone* p = bone.getParent();
    float pa, pb, pc, pd;
    if (!p || bone.getData().transformMode == TransformMode::OnlyTranslation) {
        pa = skeleton.scaleX; pb = 0; pc = 0; pd = skeleton.scaleY;
    } else if (bone.getData().transformMode == TransformMode::NoRotationOrReflection) {
        // The parent's turn is not inherited: the rotation is measured from
        // the skeleton's axes (mirrored with the skeleton).
        if (skeleton.scaleX == 0 || skeleton.scaleY == 0) return dir;
        return {dir.x / skeleton.scaleX, dir.y / skeleton.scaleY};
    } else {
        pa = p->a; pb = p->b; pc = p->c; pd = p->d;
    }
    float det = pa * pd - pb * pc;
    if (det == 0) return dir;
    float inv = 1 / det;
    return {(dir.x * pd - dir.y * pb) * inv, (dir.y * pa - dir.x * pc) * inv};
}

}  // namespace

// --- IK ---

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : data_(&data), bones_(bonesOf(data, skeleton)), target_(skeleton.getBones()[data.target->index].get()) {
    setToSetupPose();
}

void IkConstraint::setToSetupPose() {
    mix = data_->mix;
    softness = data_->softness;
    bendDirection = data_->bendDirection;
    compress = data_->compress;
    stretch = data_->stretch;
}

void IkConstraint::apply(const Skeleton& skeleton) {
    if (mix == 0) return;
    if (bones_.size() == 1)
        solveOne(skeleton, *bones_[0], target_->worldX, target_->worldY, compress, stretch, data_->uniform, mix);
    else if (bones_.size() == 2)
        solveTwo(skeleton, *bones_[0], *bones_[1], target_->worldX, target_->worldY, bendDirection, stretch,
                 data_->uniform, softness, mix);
}

void IkConstraint::solveOne(const Skeleton& skeleton, Bone& bone, float targetX, float targetY, bool compress,
                            bool stretch, bool uniform, float mix) {
    bone.ensureApplied(skeleton);
    // Where the target lies seen from the bone, in the frame of its rotation.
    Vec2 to = intoParentFrame(skeleton, bone, {targetX - bone.worldX, targetY - bone.worldY});
    float turn = atan2Deg(to.y, to.x) - bone.ashearX - bone.arotation;
    if (bone.ascaleX < 0) turn += 180;
    turn = wrapDegrees(turn);
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        float length = bone.getData().length * sx;
        float distance = std::sqrt(to.x * to.x + to.y * to.y);
        if (std::fabs(length) > kEpsilon && ((compress && distance < std::fabs(length)) || (stretch && distance > std::fabs(length)))) {
            float s = (distance / std::fabs(length) - 1) * mix + 1;
            sx *= s;
            if (uniform) sy *= s;
        }
    }
    bone.updateWorldTransformWith(skeleton, bone.ax, bone.ay, bone.arotation + turn * mix, sx, sy, bone.ashearX,
                                  bone.ashearY);
}

void IkConstraint::solveTwo(const Skeleton& skeleton, Bone& parent, Bone& child, float targetX, float targetY,
                            int bendDirection, bool stretch, bool uniform, float softness, float mix) {
    parent.ensureApplied(skeleton);
    child.ensureApplied(skeleton);
    // Work in the frame the parent turns in: a point w of skeleton space maps
    // to L * W^-1 * (w - parent origin), W the parent's world matrix and L its
    // local one. Turning the parent turns everything in this frame rigidly
    // about its origin.
    float rx = parent.arotation + parent.ashearX, ry = parent.arotation + 90 + parent.ashearY;
    float la = cosDeg(rx) * parent.ascaleX, lb = cosDeg(ry) * parent.ascaleY;
    float lc = sinDeg(rx) * parent.ascaleX, ld = sinDeg(ry) * parent.ascaleY;
    float det = parent.a * parent.d - parent.b * parent.c;
    if (std::fabs(det) < 1e-12f) return;
    float inv = 1 / det;
    auto frame = [&](float wx, float wy) {
        float dx = wx - parent.worldX, dy = wy - parent.worldY;
        float px = (dx * parent.d - dy * parent.b) * inv, py = (dy * parent.a - dx * parent.c) * inv;
        return Vec2{la * px + lb * py, lc * px + ld * py};
    };
    Vec2 elbow = frame(child.worldX, child.worldY);
    Vec2 tipWorld = child.localToWorld({child.getData().length, 0});
    Vec2 tip = frame(tipWorld.x, tipWorld.y);
    Vec2 lower{tip.x - elbow.x, tip.y - elbow.y};
    Vec2 target = frame(targetX, targetY);
    float l1 = std::sqrt(elbow.x * elbow.x + elbow.y * elbow.y);
    float l2 = std::sqrt(lower.x * lower.x + lower.y * lower.y);
    float dd = std::sqrt(target.x * target.x + target.y * target.y);
    if (l1 < kEpsilon) {
        // The child sits on the parent's origin: only the child can reach.
        solveOne(skeleton, child, targetX, targetY, false, stretch, false, mix);
        return;
    }
    if (l2 < kEpsilon) {
        // A child without length: the parent aims its child at the target.
        // (Treated as one bone reaching with the parent's segment.)
        l2 = 0;
    }
    const float reach = l1 + l2;
    // Softness: within `softness` of full reach the chain slows down, so
    // that it only straightens when the target is `softness` past full
    // reach (a quadratic ease, smooth where it starts).
    float sd = dd;
    if (softness > 0 && l2 > 0) {
        float over = dd - (reach - softness);
        if (over > 0) {
            float p = std::min(1.0f, over / (softness * 2));
            sd = reach - softness + softness * (1 - (1 - p) * (1 - p));
        }
    }
    float stretchScale = 1;
    if (sd > reach) {
        if (stretch && reach > kEpsilon) stretchScale = (sd / reach - 1) * mix + 1;
        sd = reach;
    }
    float bend = 0;
    if (l2 > 0) {
        float cosBend = (sd * sd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        bend = radiansToDegrees(std::acos(std::clamp(cosBend, -1.0f, 1.0f))) * (bendDirection < 0 ? -1 : 1);
    }
    // Angle of the upper segment: towards the target, less the share the
    // bend takes.
    float upper = atan2Deg(target.y, target.x) - atan2Deg(l2 * sinDeg(bend), l1 + l2 * cosDeg(bend));
    float parentTurn = wrapDegrees(upper - atan2Deg(elbow.y, elbow.x));
    // The child's x axis, seen in the frame, turns the other way under a
    // mirrored parent.
    float orientation = la * ld - lb * lc < 0 ? -1.0f : 1.0f;
    float childTurn = l2 > 0 ? wrapDegrees(orientation * (upper + bend - (atan2Deg(lower.y, lower.x) + parentTurn))) : 0;
    parent.updateWorldTransformWith(skeleton, parent.ax, parent.ay, parent.arotation + parentTurn * mix,
                                    parent.ascaleX * stretchScale, parent.ascaleY * (uniform ? stretchScale : 1),
                                    parent.ashearX, parent.ashearY);
    child.updateWorldTransformWith(skeleton, child.ax, child.ay, child.arotation + childTurn * mix, child.ascaleX,
                                   child.ascaleY, child.ashearX, child.ashearY);
}

// --- Transform ---

TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton)
    : data_(&data), bones_(bonesOf(data, skeleton)), target_(skeleton.getBones()[data.target->index].get()) {
    setToSetupPose();
}

void TransformConstraint::setToSetupPose() {
    rotateMix = data_->rotateMix;
    translateMix = data_->translateMix;
    scaleMix = data_->scaleMix;
    shearMix = data_->shearMix;
}

void TransformConstraint::apply(const Skeleton& skeleton) {
    if (data_->local) applyLocal(skeleton, data_->relative);
    else applyWorld(skeleton, data_->relative);
}

void TransformConstraint::applyWorld(const Skeleton&, bool relative) {
    const Bone& t = *target_;
    const float ta = t.a, tb = t.b, tc = t.c, td = t.d;
    // A mirrored target turns its offsets the other way.
    const float reflect = ta * td - tb * tc > 0 ? 1.0f : -1.0f;
    const float offsetRotation = data_->offsetRotation * reflect, offsetShearY = data_->offsetShearY * reflect;
    const Vec2 targetPoint = t.localToWorld({data_->offsetX, data_->offsetY});
    for (Bone* bone : bones_) {
        Bone& b = *bone;
        bool changed = false;
        if (rotateMix != 0) {
            float r = relative ? atan2Deg(tc, ta) + offsetRotation
                               : atan2Deg(tc, ta) - atan2Deg(b.c, b.a) + offsetRotation;
            b.rotateWorld(wrapDegrees(r) * rotateMix);
            changed = true;
        }
        if (translateMix != 0) {
            if (relative) {
                b.worldX += targetPoint.x * translateMix;
                b.worldY += targetPoint.y * translateMix;
            } else {
                b.worldX += (targetPoint.x - b.worldX) * translateMix;
                b.worldY += (targetPoint.y - b.worldY) * translateMix;
            }
            changed = true;
        }
        if (scaleMix != 0) {
            float sx = std::sqrt(b.a * b.a + b.c * b.c), sy = std::sqrt(b.b * b.b + b.d * b.d);
            float tsx = std::sqrt(ta * ta + tc * tc), tsy = std::sqrt(tb * tb + td * td);
            float kx, ky;
            if (relative) {
                kx = (tsx - 1 + data_->offsetScaleX) * scaleMix + 1;
                ky = (tsy - 1 + data_->offsetScaleY) * scaleMix + 1;
            } else {
                kx = sx > 0.00001f ? (sx + (tsx - sx + data_->offsetScaleX) * scaleMix) / sx : 1;
                ky = sy > 0.00001f ? (sy + (tsy - sy + data_->offsetScaleY) * scaleMix) / sy : 1;
            }
            b.a *= kx;
            b.c *= kx;
            b.b *= ky;
            b.d *= ky;
            changed = true;
        }
        if (shearMix > 0) {
            // Shear is the y axis' angle to the x axis, less a quarter turn.
            float by = atan2Deg(b.d, b.b);
            float targetShear = atan2Deg(td, tb) - atan2Deg(tc, ta) - 90;
            float r = relative ? wrapDegrees(targetShear + offsetShearY)
                               : wrapDegrees(targetShear - (by - atan2Deg(b.c, b.a) - 90) + offsetShearY);
            float ny = by + r * shearMix;
            float s = std::sqrt(b.b * b.b + b.d * b.d);
            b.b = cosDeg(ny) * s;
            b.d = sinDeg(ny) * s;
            changed = true;
        }
        if (changed) b.appliedValid = false;
    }
}

void TransformConstraint::applyLocal(const Skeleton& skeleton, bool relative) {
    Bone& t = *target_;
    t.ensureApplied(skeleton);
    for (Bone* bone : bones_) {
        Bone& b = *bone;
        b.ensureApplied(skeleton);
        float rotation = b.arotation, x = b.ax, y = b.ay, sx = b.ascaleX, sy = b.ascaleY, shearY = b.ashearY;
        if (relative) {
            rotation += (t.arotation + data_->offsetRotation) * rotateMix;
            x += (t.ax + data_->offsetX) * translateMix;
            y += (t.ay + data_->offsetY) * translateMix;
            sx *= (t.ascaleX - 1 + data_->offsetScaleX) * scaleMix + 1;
            sy *= (t.ascaleY - 1 + data_->offsetScaleY) * scaleMix + 1;
            shearY += (t.ashearY + data_->offsetShearY) * shearMix;
        } else {
            rotation += wrapDegrees(t.arotation - rotation + data_->offsetRotation) * rotateMix;
            x += (t.ax - x + data_->offsetX) * translateMix;
            y += (t.ay - y + data_->offsetY) * translateMix;
            sx += (t.ascaleX - sx + data_->offsetScaleX) * scaleMix;
            sy += (t.ascaleY - sy + data_->offsetScaleY) * scaleMix;
            shearY += wrapDegrees(t.ashearY - shearY + data_->offsetShearY) * shearMix;
        }
        b.updateWorldTransformWith(skeleton, x, y, rotation, sx, sy, b.ashearX, shearY);
    }
}

// --- Path ---

namespace {

struct PathPoint {
    float x, y, angle;  // angle: the path's direction there, degrees
};

// One cubic bezier of a path, in skeleton space.
struct Cubic {
    float x1, y1, cx1, cy1, cx2, cy2, x2, y2;

    Vec2 at(float t) const {
        float u = 1 - t, uu = u * u, tt = t * t;
        float k0 = uu * u, k1 = 3 * uu * t, k2 = 3 * u * tt, k3 = tt * t;
        return {k0 * x1 + k1 * cx1 + k2 * cx2 + k3 * x2, k0 * y1 + k1 * cy1 + k2 * cy2 + k3 * y2};
    }
    float angleAt(float t) const {
        float u = 1 - t;
        float dx = 3 * u * u * (cx1 - x1) + 6 * u * t * (cx2 - cx1) + 3 * t * t * (x2 - cx2);
        float dy = 3 * u * u * (cy1 - y1) + 6 * u * t * (cy2 - cy1) + 3 * t * t * (y2 - cy2);
        if (dx * dx + dy * dy < 1e-12f) {
            // A handle on its point: the chord gives the direction.
            dx = x2 - x1;
            dy = y2 - y1;
        }
        return atan2Deg(dy, dx);
    }
    // Length along 10 straight segments, and the running length at each
    // segment end into ends[0..9].
    float measure(float* ends) const {
        Vec2 prev{x1, y1};
        float total = 0;
        for (int i = 1; i <= 10; ++i) {
            Vec2 p = at(i / 10.0f);
            total += std::sqrt((p.x - prev.x) * (p.x - prev.x) + (p.y - prev.y) * (p.y - prev.y));
            ends[i - 1] = total;
            prev = p;
        }
        return total;
    }
};

}  // namespace

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data_(&data), bones_(bonesOf(data, skeleton)), target_(skeleton.getSlots()[data.target->index].get()) {
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = data_->position;
    spacing = data_->spacing;
    rotateMix = data_->rotateMix;
    translateMix = data_->translateMix;
}

void PathConstraint::apply(const Skeleton& skeleton) {
    const Attachment* attachment = target_->getAttachment();
    if (!attachment || attachment->getType() != AttachmentType::Path) return;
    if (rotateMix == 0 && translateMix == 0) return;
    const auto& path = static_cast<const PathAttachment&>(*attachment);
    const int pointCount = path.vertexCount() / 3;
    const int curveCount = path.closed ? pointCount : pointCount - 1;
    if (curveCount < 1) return;
    world_.resize(path.worldVerticesLength);
    path.computeWorldVertices(*target_, skeleton, world_.data());

    // Curve i runs from point i (vertex 3i + 1) over its handle after
    // (3i + 2) and the next point's handle before (3i + 3) to that point.
    const int vertexCount = pointCount * 3;
    auto vertex = [&](int v) { v %= vertexCount; return Vec2{world_[2 * v], world_[2 * v + 1]}; };
    auto cubic = [&](int i) {
        Vec2 p1 = vertex(3 * i + 1), c1 = vertex(3 * i + 2), c2 = vertex(3 * i + 3), p2 = vertex(3 * i + 4);
        return Cubic{p1.x, p1.y, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y};
    };

    // Lengths: measured now along the posed curves (constant speed), or the
    // set-up ones the file gives, where the place on a curve is then taken
    // in proportion to its parameter.
    curveLengths_.assign(curveCount, 0);
    points_.assign(static_cast<size_t>(curveCount) * 10, 0);
    float total = 0;
    const bool measured = path.constantSpeed || static_cast<int>(path.lengths.size()) < curveCount;
    for (int i = 0; i < curveCount; ++i) {
        if (measured) total += cubic(i).measure(&points_[static_cast<size_t>(i) * 10]);
        else total = path.lengths[i];
        curveLengths_[i] = total;
    }
    if (!(total > 0)) return;

    // Distances along the path: the first bone at `position`, each next one
    // a space further; chains need the end of the last bone too.
    const bool chain = data_->rotateMode != RotateMode::Tangent;
    const size_t boneCount = bones_.size();
    distances_.assign(boneCount + 1, 0);
    std::vector<float>& distance = distances_;
    distance[0] = data_->positionMode == PositionMode::Percent ? position * total : position;
    for (size_t i = 0; i < boneCount; ++i) {
        float space;
        switch (data_->spacingMode) {
            case SpacingMode::Length: {
                const Bone& b = *bones_[i];
                space = b.getData().length * std::sqrt(b.a * b.a + b.c * b.c) + spacing;
                break;
            }
            case SpacingMode::Fixed: space = spacing; break;
            case SpacingMode::Percent: default: space = spacing * total; break;
        }
        distance[i + 1] = distance[i] + space;
    }

    auto pointAt = [&](float along) -> PathPoint {
        if (path.closed) {
            along = std::fmod(along, total);
            if (along < 0) along += total;
        } else if (along < 0) {
            // Before the start: straight on back from the first point.
            Cubic c = cubic(0);
            float angle = c.angleAt(0);
            return {c.x1 + along * cosDeg(angle), c.y1 + along * sinDeg(angle), angle};
        } else if (along > total) {
            Cubic c = cubic(curveCount - 1);
            float angle = c.angleAt(1);
            float past = along - total;
            return {c.x2 + past * cosDeg(angle), c.y2 + past * sinDeg(angle), angle};
        }
        int i = 0;
        while (i < curveCount - 1 && along > curveLengths_[i]) ++i;
        float start = i == 0 ? 0 : curveLengths_[i - 1];
        float length = curveLengths_[i] - start;
        float within = along - start;
        Cubic c = cubic(i);
        float t;
        if (!(length > 0)) {
            t = 0;
        } else if (measured) {
            // Along the 10 measured segments, then in proportion inside one.
            const float* ends = &points_[static_cast<size_t>(i) * 10];
            int k = 0;
            while (k < 9 && within > ends[k]) ++k;
            float segStart = k == 0 ? 0 : ends[k - 1];
            // Inside the segment, find the parameter whose straight distance
            // from the segment's start is what is left (exact on straight
            // paths however their handles space the parameter).
            float t0 = k / 10.0f, t1 = (k + 1) / 10.0f;
            Vec2 from = c.at(t0);
            float want = within - segStart;
            if (want <= 0) {
                t = t0;
            } else if (want >= ends[k] - segStart) {
                t = t1;
            } else {
                float lo = t0, hi = t1;
                for (int step = 0; step < 20; ++step) {
                    float mid = (lo + hi) / 2;
                    Vec2 q = c.at(mid);
                    float dx = q.x - from.x, dy = q.y - from.y;
                    if (dx * dx + dy * dy < want * want) lo = mid;
                    else hi = mid;
                }
                t = (lo + hi) / 2;
            }
        } else {
            t = std::clamp(within / length, 0.0f, 1.0f);
        }
        Vec2 p = c.at(t);
        return {p.x, p.y, c.angleAt(t)};
    };

    const bool mirrored = (skeleton.scaleX < 0) != (skeleton.scaleY < 0);
    const float offsetRotation = mirrored ? -data_->offsetRotation : data_->offsetRotation;
    PathPoint here = pointAt(distance[0]);
    for (size_t i = 0; i < boneCount; ++i) {
        Bone& b = *bones_[i];
        PathPoint next = chain ? pointAt(distance[i + 1]) : PathPoint{0, 0, 0};
        b.worldX += (here.x - b.worldX) * translateMix;
        b.worldY += (here.y - b.worldY) * translateMix;
        if (rotateMix != 0) {
            float angle = here.angle;
            if (chain) {
                float dx = next.x - here.x, dy = next.y - here.y;
                float length = std::sqrt(dx * dx + dy * dy);
                if (length > kEpsilon) angle = atan2Deg(dy, dx);
                if (data_->rotateMode == RotateMode::ChainScale) {
                    float boneLength = b.getData().length * std::sqrt(b.a * b.a + b.c * b.c);
                    if (boneLength > kEpsilon) {
                        float s = (length / boneLength - 1) * rotateMix + 1;
                        b.a *= s;
                        b.c *= s;
                    }
                }
            }
            b.rotateWorld(wrapDegrees(angle - atan2Deg(b.c, b.a) + offsetRotation) * rotateMix);
        }
        b.appliedValid = false;
        if (chain) here = next;
        else if (i + 1 < boneCount) here = pointAt(distance[i + 1]);
    }
}

}  // namespace kiln
