/*
 * Poses a skeleton from keyframes at a given time and picks out the events that fall in a span of
 * time. Animation runs its timelines in list order; each finds the last key at or before the time,
 * blends towards the next one where its values can blend, and writes the result into the Skeleton
 * passed in, while the timelines stay unchanged. Keys must be added in rising time order, since
 * the lookup is a binary search. A deform timeline looks at the attachment its slot shows at that
 * moment, so the attachment timeline of that slot has to run before it.
 */
#include "kiln/spine/animation.h"

#include <algorithm>
#include <cmath>

#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

// Into [-180, 180): the short way round for a change of angle.
float wrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

// One coordinate of the bezier from 0 to 1 through control values p1, p2.
double cubic(double p1, double p2, double t) {
    // u is the share still to go. With p1 = 0.25, p2 = 0.75 and t = 0.5 the terms are 0.09375 +
    // 0.28125 + 0.125 = 0.5.
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// Index of the last key at or before `time` (keys sorted, time >= times[0]).
size_t keyAt(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than `time`, so the one before it is the answer. With
    // times 0, 1, 1, 2 and time 1 this gives index 2: of keys that share a time the last one wins.
    // A time before the first key would wrap the unsigned result round, hence the check callers
    // make first.
    return static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

}  // namespace

const std::string& SkeletonEvent::getName() const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string kNone;
    return data ? data->name : kNone;
}

Curve Curve::stepped() {
    Curve c;
    c.type = CurveType::Stepped;
    return c;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.type = CurveType::Bezier;
    // With both control x values in 0..1 the x of the samples never falls as t grows, which the
    // forward search in apply() relies on. The y values stay free, so a curve may overshoot the
    // next key's value or dip below the start.
    c.cx1 = std::clamp(cx1, 0.0f, 1.0f);
    c.cy1 = cy1;
    c.cx2 = std::clamp(cx2, 0.0f, 1.0f);
    c.cy2 = cy2;
    // Starts at 1 because the end (0, 0) is not stored: point i goes to samples[2i - 2] and
    // samples[2i - 1]. For bezier(0.25, 0, 0.75, 1), i = 1 gives x = 0.082 and y = 0.028.
    for (int i = 1; i < kSegments; ++i) {
        double t = static_cast<double>(i) / kSegments;
        c.samples[2 * (i - 1)] = static_cast<float>(cubic(c.cx1, c.cx2, t));
        c.samples[2 * (i - 1) + 1] = static_cast<float>(cubic(c.cy1, c.cy2, t));
    }
    return c;
}

float Curve::apply(float percent) const {
    if (!(percent > 0)) return 0;  // also NaN
    // Both ends are settled before the type is looked at, so even a stepped curve gives 1 at the
    // full share.
    if (percent >= 1) return 1;
    switch (type) {
        case CurveType::Linear: return percent;
        case CurveType::Stepped: return 0;
        case CurveType::Bezier: break;
    }
    // The first inner point at or past `percent` on x closes the segment that
    // holds it; the ends (0, 0) and (1, 1) close the first and last.
    float prevX = 0, prevY = 0;
    for (int i = 0; i < kSegments - 1; ++i) {
        float x = samples[2 * i], y = samples[2 * i + 1];
        if (x >= percent) {
            // With the first inner point at (0.082, 0.028), a percent of 0.041 lies halfway along
            // the first segment and gives 0.014.
            float span = x - prevX;
            return span > 0 ? prevY + (y - prevY) * (percent - prevX) / span : y;
        }
        prevX = x;
        prevY = y;
    }
    float span = 1 - prevX;
    return span > 0 ? prevY + (1 - prevY) * (percent - prevX) / span : 1;
}

// `values` must point to at least stride_ floats. The three lists grow together because sample()
// finds a key's time, values and curve by the same key number.
void CurveTimeline::addKey(float time, const float* values, Curve curve) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + stride_);
    curves_.push_back(curve);
}

bool CurveTimeline::sample(float time, float* out, bool angles) const {
    if (times_.empty() || time < times_.front()) return false;
    size_t k = keyAt(times_, time);
    const float* v0 = &values_[k * stride_];
    // The last key holds its values from then on, and a stepped key holds until the next one. The
    // test also keeps the reads of key k + 1 below inside the lists.
    if (k + 1 >= times_.size() || curves_[k].type == CurveType::Stepped) {
        std::copy(v0, v0 + stride_, out);
        return true;
    }
    const float* v1 = v0 + stride_;
    float span = times_[k + 1] - times_[k];
    float p = curves_[k].apply(span > 0 ? (time - times_[k]) / span : 1);
    for (int i = 0; i < stride_; ++i) {
        float change = v1[i] - v0[i];
        // From 170 to -170 the plain change is -340; wrapped it is 20, so halfway gives 180 rather
        // than 0.
        if (angles && i == 0) change = wrapDegrees(change);
        out[i] = v0[i] + change * p;
    }
    return true;
}

int CurveTimeline::keyIndex(float time) const {
    if (times_.empty() || time < times_.front()) return -1;
    return static_cast<int>(keyAt(times_, time));
}

void BoneTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    // Two values are the largest stride of a bone timeline; a rotation fills v[0] only.
    float v[2] = {0, 0};
    if (!sample(time, v, property_ == BoneProperty::Rotate)) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    Bone& bone = *skeleton.getBones()[boneIndex_];
    const BoneData& s = bone.getData();
    switch (property_) {
        // A blend may leave the half-open range, as 180 does, so the angle is wrapped again before
        // the set-up angle is added. A set-up scale of 2 under a key of 1.5 gives 3.
        case BoneProperty::Rotate: bone.rotation = s.rotation + wrapDegrees(v[0]); break;
        case BoneProperty::Translate: bone.x = s.x + v[0]; bone.y = s.y + v[1]; break;
        case BoneProperty::Scale: bone.scaleX = s.scaleX * v[0]; bone.scaleY = s.scaleY * v[1]; break;
        case BoneProperty::Shear: bone.shearX = s.shearX + v[0]; bone.shearY = s.shearY + v[1]; break;
    }
}

void BoneTimeline::setToSetupPose(Skeleton& skeleton) const {
    Bone& bone = *skeleton.getBones()[boneIndex_];
    const BoneData& s = bone.getData();
    switch (property_) {
        case BoneProperty::Rotate: bone.rotation = s.rotation; break;
        case BoneProperty::Translate: bone.x = s.x; bone.y = s.y; break;
        case BoneProperty::Scale: bone.scaleX = s.scaleX; bone.scaleY = s.scaleY; break;
        case BoneProperty::Shear: bone.shearX = s.shearX; bone.shearY = s.shearY; break;
    }
}

void ColorTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    // Sized for the two-colour stride; with a stride of 4 the last three values are not read.
    float v[7] = {1, 1, 1, 1, 0, 0, 0};
    if (!sample(time, v)) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    Slot& slot = *skeleton.getSlots()[slotIndex_];
    slot.color = Color4F(v[0], v[1], v[2], v[3]);
    // The dark colour has no keyed alpha, so it is fixed at 1.
    if (twoColor_) slot.darkColor = Color4F(v[4], v[5], v[6], 1);
}

void ColorTimeline::setToSetupPose(Skeleton& skeleton) const {
    Slot& slot = *skeleton.getSlots()[slotIndex_];
    slot.color = slot.getData().color;
    if (twoColor_) slot.darkColor = slot.getData().darkColor;
}

void AttachmentTimeline::addKey(float time, std::string attachmentName) {
    times_.push_back(time);
    names_.push_back(std::move(attachmentName));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    if (times_.empty() || time < times_.front()) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    const std::string& name = names_[keyAt(times_, time)];
    // An empty name means that the slot shows nothing, so no lookup is made for it.
    skeleton.getSlots()[slotIndex_]->setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex_, name));
}

void AttachmentTimeline::setToSetupPose(Skeleton& skeleton) const {
    Slot& slot = *skeleton.getSlots()[slotIndex_];
    const std::string& name = slot.getData().attachmentName;
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex_, name));
}

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    if (times_.empty() || time < times_.front()) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    const std::vector<int>& order = orders_[keyAt(times_, time)];
    // An empty list stands for the set-up order, so a key can return to it without spelling out
    // every slot.
    if (order.empty()) {
        setToSetupPose(skeleton);
        return;
    }
    auto& drawOrder = skeleton.getDrawOrder();
    const auto& slots = skeleton.getSlots();
    // Overwrites the list in place and relies on it being full already; places past the shorter of
    // the two lists keep what they had. The slot indices are used unchecked, so whoever adds the
    // keys must keep them in range.
    for (size_t i = 0; i < order.size() && i < drawOrder.size(); ++i) drawOrder[i] = slots[order[i]].get();
}

void DrawOrderTimeline::setToSetupPose(Skeleton& skeleton) const {
    auto& drawOrder = skeleton.getDrawOrder();
    const auto& slots = skeleton.getSlots();
    // The slots' own order is the set-up order. The draw list holds plain pointers; the slots stay
    // owned by the skeleton's slot list.
    drawOrder.clear();
    for (auto& s : slots) drawOrder.push_back(s.get());
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    float v[5];
    if (!sample(time, v)) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    IkConstraint& c = *skeleton.getIkConstraints()[index_];
    // The switches are read from the key itself, as blended ones mean nothing: halfway from bend 1
    // to -1 would be 0. keyIndex() cannot give -1 here because sample() has already succeeded.
    const float* key = keyValues(keyIndex(time));
    c.mix = v[0];
    c.softness = v[1];
    c.bendDirection = key[2] < 0 ? -1 : 1;
    c.compress = key[3] != 0;
    c.stretch = key[4] != 0;
}

void IkConstraintTimeline::setToSetupPose(Skeleton& skeleton) const {
    skeleton.getIkConstraints()[index_]->setToSetupPose();
}

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    float v[4];
    if (!sample(time, v)) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    TransformConstraint& c = *skeleton.getTransformConstraints()[index_];
    c.rotateMix = v[0];
    c.translateMix = v[1];
    c.scaleMix = v[2];
    c.shearMix = v[3];
}

void TransformConstraintTimeline::setToSetupPose(Skeleton& skeleton) const {
    skeleton.getTransformConstraints()[index_]->setToSetupPose();
}

void PathConstraintTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    float v[2];
    if (!sample(time, v)) {
        if (setupBeforeFirstKey) setToSetupPose(skeleton);
        return;
    }
    PathConstraint& c = *skeleton.getPathConstraints()[index_];
    switch (property_) {
        case PathProperty::Position: c.position = v[0]; break;
        case PathProperty::Spacing: c.spacing = v[0]; break;
        case PathProperty::Mix: c.rotateMix = v[0]; c.translateMix = v[1]; break;
    }
}

void PathConstraintTimeline::setToSetupPose(Skeleton& skeleton) const {
    PathConstraint& c = *skeleton.getPathConstraints()[index_];
    // Resets only the keyed property, since position, spacing and mix have separate timelines that
    // may not all be present.
    const PathConstraintData& d = c.getData();
    switch (property_) {
        case PathProperty::Position: c.position = d.position; break;
        case PathProperty::Spacing: c.spacing = d.spacing; break;
        case PathProperty::Mix: c.rotateMix = d.rotateMix; c.translateMix = d.translateMix; break;
    }
}

void DeformTimeline::addKey(float time, std::vector<float> vertices, Curve curve) {
    times_.push_back(time);
    keys_.push_back(std::move(vertices));
    curves_.push_back(curve);
}

void DeformTimeline::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    Slot& slot = *skeleton.getSlots()[slotIndex_];
    const Attachment* shown = slot.getAttachment();
    if (!shown) return;
    // These types carry vertices, which makes the cast to VertexAttachment below valid; others
    // have nothing to deform.
    switch (shown->getType()) {
        case AttachmentType::Mesh: case AttachmentType::BoundingBox: case AttachmentType::Path:
        case AttachmentType::Clipping: break;
        default: return;
    }
    // The slot may be showing another attachment just now, whose vertices these keys would not
    // fit.
    if (!static_cast<const VertexAttachment*>(shown)->takesDeformOf(attachment_)) return;
    if (times_.empty() || time < times_.front()) {
        // An empty deform stands for the set-up vertices.
        if (setupBeforeFirstKey) slot.deform.clear();
        return;
    }
    size_t k = keyAt(times_, time);
    const std::vector<float>& v0 = keys_[k];
    if (k + 1 >= times_.size() || curves_[k].type == CurveType::Stepped) {
        slot.deform = v0;
        return;
    }
    const std::vector<float>& v1 = keys_[k + 1];
    float span = times_[k + 1] - times_[k];
    float p = curves_[k].apply(span > 0 ? (time - times_[k]) / span : 1);
    slot.deform.resize(v0.size());
    // Both keys must be equally long, as v1 is read up to the length of v0.
    for (size_t i = 0; i < v0.size(); ++i) slot.deform[i] = v0[i] + (v1[i] - v0[i]) * p;
}

void DeformTimeline::setToSetupPose(Skeleton& skeleton) const {
    Slot& slot = *skeleton.getSlots()[slotIndex_];
    const Attachment* shown = slot.getAttachment();
    // Leaves the slot's deform alone when the shown attachment does not take this timeline's keys,
    // since it then belongs to something else.
    if (shown && shown->getType() != AttachmentType::Region && shown->getType() != AttachmentType::Point &&
        static_cast<const VertexAttachment*>(shown)->takesDeformOf(attachment_))
        slot.deform.clear();
}

void Animation::apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const {
    for (auto& t : timelines) t->apply(skeleton, time, setupBeforeFirstKey);
}

void Animation::setToSetupPose(Skeleton& skeleton) const {
    for (auto& t : timelines) t->setToSetupPose(skeleton);
}

void Animation::collectEvents(float from, bool fromInclusive, float to, std::vector<const SkeletonEvent*>& out) const {
    for (const SkeletonEvent& e : events) {
        // The events are sorted by time, so nothing after this one can qualify.
        if (e.time > to) break;
        // Leaving out `from` lets consecutive calls share a boundary without reporting an event
        // twice: one at 1.0 is reported by 0.5 to 1.0 and not again by 1.0 to 1.5. The inclusive
        // form is for a first step, which would otherwise miss an event at its very start. The
        // pointers lead into `events` and last only while that list is unchanged.
        if (fromInclusive ? e.time >= from : e.time > from) out.push_back(&e);
    }
}

}  // namespace kiln
