#pragma once
// Animations: keyframed timelines that pose bones and slots at a given time.
// Values are absolute: applying an animation at time t always gives the same
// pose whatever was shown before (rotation, translation and shear add to the
// set-up pose, scale multiplies it, colours and attachments replace it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class Skeleton;
struct EventData;

// One firing of an event key: the event's defaults overridden by the key.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& getName() const;
};

enum class CurveType : uint8_t { Linear, Stepped, Bezier };

// How a key moves on to the next one. A bezier runs from (0, 0) to (1, 1)
// through (cx1, cy1) and (cx2, cy2); x is the share of the time between the
// keys, y the share of the value change. As the editor shows it, a bezier is
// played as 10 straight segments through the curve's points at parameter
// 0.1, 0.2, ... 0.9 (plus both ends), read by straight-line interpolation on
// x: those 9 inner points are worked out once, by bezier().
struct Curve {
    static constexpr int kSegments = 10;

    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // x, y of the inner points, in order of the parameter.
    float samples[2 * (kSegments - 1)] = {};

    static Curve linear() { return {}; }
    static Curve stepped();
    // Control x values are clamped to 0..1 so that time never runs backwards.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // Share of the value change after `percent` (0..1) of the time.
    float apply(float percent) const;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time`. Before the first key the property takes its
    // set-up value when `setupBeforeFirstKey`, else it is left alone.
    virtual void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const = 0;
    // Puts the property this timeline keys back to its set-up value.
    virtual void setToSetupPose(Skeleton& skeleton) const = 0;
    virtual float lastKeyTime() const = 0;
};

// Keys of `stride` floats each, with a curve from every key to the next.
class CurveTimeline : public Timeline {
public:
    explicit CurveTimeline(int stride) : stride_(stride) {}
    void addKey(float time, const float* values, Curve curve);
    int keyCount() const { return static_cast<int>(times_.size()); }
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

protected:
    // The values at `time` into out[0 .. stride); false before the first key.
    // With `angles`, value 0 takes the short way round between keys.
    bool sample(float time, float* out, bool angles = false) const;
    // The last key at or before `time` (-1 before the first) and its values.
    int keyIndex(float time) const;
    const float* keyValues(int key) const { return &values_[static_cast<size_t>(key) * stride_]; }

private:
    int stride_;
    std::vector<float> times_;
    std::vector<float> values_;
    std::vector<Curve> curves_;
};

enum class BoneProperty { Rotate, Translate, Scale, Shear };

class BoneTimeline : public CurveTimeline {
public:
    BoneTimeline(int boneIndex, BoneProperty property)
        : CurveTimeline(property == BoneProperty::Rotate ? 1 : 2), boneIndex_(boneIndex), property_(property) {}
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;
    int boneIndex() const { return boneIndex_; }
    BoneProperty property() const { return property_; }

private:
    int boneIndex_;
    BoneProperty property_;
};

// Slot colour: r, g, b, a; with `twoColor` also the dark r, g, b.
class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int slotIndex, bool twoColor) : CurveTimeline(twoColor ? 7 : 4), slotIndex_(slotIndex), twoColor_(twoColor) {}
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;

private:
    int slotIndex_;
    bool twoColor_;
};

// Which attachment a slot shows ("" for none); attachment keys never blend.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : slotIndex_(slotIndex) {}
    void addKey(float time, std::string attachmentName);
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slotIndex_;
    std::vector<float> times_;
    std::vector<std::string> names_;
};

// Draw order keys: slot indices back to front, or empty for the set-up order.
class DrawOrderTimeline : public Timeline {
public:
    void addKey(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;
};

// Keys an IK constraint: mix and softness follow the curve; the bend
// direction, compress and stretch switch at each key.
class IkConstraintTimeline : public CurveTimeline {
public:
    explicit IkConstraintTimeline(int constraintIndex) : CurveTimeline(5), index_(constraintIndex) {}
    // values: mix, softness, bend direction (+1 / -1), compress, stretch (0 / 1)
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;

private:
    int index_;
};

// Keys a transform constraint's rotate, translate, scale and shear mixes.
class TransformConstraintTimeline : public CurveTimeline {
public:
    explicit TransformConstraintTimeline(int constraintIndex) : CurveTimeline(4), index_(constraintIndex) {}
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;

private:
    int index_;
};

enum class PathProperty { Position, Spacing, Mix };

// Keys a path constraint's position, spacing, or rotate and translate mixes.
class PathConstraintTimeline : public CurveTimeline {
public:
    PathConstraintTimeline(int constraintIndex, PathProperty property)
        : CurveTimeline(property == PathProperty::Mix ? 2 : 1), index_(constraintIndex), property_(property) {}
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;

private:
    int index_;
    PathProperty property_;
};

class VertexAttachment;

// Moves the vertices of one attachment (and of linked meshes that follow
// it) while a slot shows it. Each key holds every deformed position (set-up
// plus the key's offsets), VertexAttachment::deformLength numbers.
class DeformTimeline : public Timeline {
public:
    DeformTimeline(int slotIndex, const VertexAttachment* attachment) : slotIndex_(slotIndex), attachment_(attachment) {}
    void addKey(float time, std::vector<float> vertices, Curve curve);
    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey) const override;
    void setToSetupPose(Skeleton& skeleton) const override;
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }
    int keyCount() const { return static_cast<int>(times_.size()); }

private:
    int slotIndex_;
    const VertexAttachment* attachment_;
    std::vector<float> times_;
    std::vector<std::vector<float>> keys_;
    std::vector<Curve> curves_;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    std::vector<SkeletonEvent> events;  // sorted by time

    const std::string& getName() const { return name; }
    float getDuration() const { return duration; }

    void apply(Skeleton& skeleton, float time, bool setupBeforeFirstKey = true) const;
    // Every property this animation keys back to set-up.
    void setToSetupPose(Skeleton& skeleton) const;
    // Events with from < time <= to (from <= time when `fromInclusive`).
    void collectEvents(float from, bool fromInclusive, float to, std::vector<const SkeletonEvent*>& out) const;
};

}  // namespace kiln
