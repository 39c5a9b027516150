// The "animations" section of a 3.8 skeleton file.
#include <algorithm>

#include "kiln/base/log.h"
#include "kiln/spine/json_reading.h"
#include "kiln/spine/skeleton_data.h"
#include "kiln/spine/skeleton_json.h"

namespace kiln {
namespace json_reading {
namespace {

// "curve": "stepped" | cx1 (with "c2" cy1, "c3" cx2, "c4" cy2) | [cx1, cy1, cx2, cy2].
Curve readCurve(const Value& key, const std::string& what) {
    auto it = key.FindMember("curve");
    if (it == key.MemberEnd() || it->value.IsNull()) return Curve::linear();
    const Value& c = it->value;
    if (c.IsString()) {
        std::string s = c.GetString();
        if (s == "stepped") return Curve::stepped();
        if (s != "linear") throw JsonError(what + ": unknown curve '" + s + "'");
        return Curve::linear();
    }
    if (c.IsNumber()) return Curve::bezier(c.GetFloat(), number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
    if (c.IsArray() && c.Size() == 4 && c[0].IsNumber() && c[1].IsNumber() && c[2].IsNumber() && c[3].IsNumber())
        return Curve::bezier(c[0].GetFloat(), c[1].GetFloat(), c[2].GetFloat(), c[3].GetFloat());
    throw JsonError(what + ": bad curve");
}

// Checks that key times never go down and that the file stays within the
// key limit; returns the key's time.
struct Budget {
    int keys = 0;
    long long drawOrderEntries = 0;
};

float keyTime(const Value& key, float& last, Budget& budget, const std::string& what) {
    if (!key.IsObject()) throw JsonError(what + ": a key is not an object");
    if (++budget.keys > SkeletonLimits::kMaxKeys)
        throw JsonError(what + ": more than " + std::to_string(SkeletonLimits::kMaxKeys) + " keys in the file");
    float t = number(key, "time", 0);
    if (t < last) throw JsonError(what + ": keys are not in time order");
    last = t;
    return t;
}

class AnimationReader {
public:
    AnimationReader(SkeletonData& data, float scale, Budget& budget) : data_(data), scale_(scale), budget_(budget) {}

    std::unique_ptr<Animation> read(const std::string& name, const Value& map) {
        if (!map.IsObject()) throw JsonError("animation '" + name + "' is not an object");
        anim_ = std::make_unique<Animation>();
        anim_->name = name;
        prefix_ = "animation '" + name + "'";
        if (const Value* bones = object(map, "bones")) readBones(*bones);
        if (const Value* slots = object(map, "slots")) readSlots(*slots);
        const Value& order = array(map, map.HasMember("drawOrder") ? "drawOrder" : "draworder");
        if (!order.Empty()) readDrawOrder(order);
        readEvents(array(map, "events"));
        for (const char* unsupported : {"deform", "ik", "transform", "path"}) {
            auto it = map.FindMember(unsupported);
            if (it != map.MemberEnd() && !it->value.IsNull())
                logInfo("Skeleton %s: %s keys of %s are not played", data_.name.c_str(), unsupported, prefix_.c_str());
        }
        return std::move(anim_);
    }

private:
    void grow(float t) { anim_->duration = std::max(anim_->duration, t); }

    void readBones(const Value& bones) {
        for (auto& b : bones.GetObject()) {
            std::string boneName = b.name.GetString();
            int boneIndex = data_.findBoneIndex(boneName);
            if (boneIndex < 0) throw JsonError(prefix_ + ": bone '" + boneName + "' not found");
            if (!b.value.IsObject()) throw JsonError(prefix_ + ": bone '" + boneName + "' is not an object");
            for (auto& tl : b.value.GetObject()) {
                std::string type = tl.name.GetString();
                std::string what = prefix_ + ", bone '" + boneName + "', " + type;
                BoneProperty property;
                float fallback = 0, valueScale = 1;
                if (type == "rotate") property = BoneProperty::Rotate;
                else if (type == "translate") { property = BoneProperty::Translate; valueScale = scale_; }
                else if (type == "scale") { property = BoneProperty::Scale; fallback = 1; }
                else if (type == "shear") property = BoneProperty::Shear;
                else throw JsonError(what + ": unknown bone timeline");
                if (!tl.value.IsArray()) throw JsonError(what + ": keys are not a list");
                auto timeline = std::make_unique<BoneTimeline>(boneIndex, property);
                float last = 0;
                for (auto& key : tl.value.GetArray()) {
                    float t = keyTime(key, last, budget_, what);
                    float v[2];
                    if (property == BoneProperty::Rotate) {
                        v[0] = number(key, "angle", 0);
                    } else {
                        v[0] = number(key, "x", fallback) * valueScale;
                        v[1] = number(key, "y", fallback) * valueScale;
                    }
                    timeline->addKey(t, v, readCurve(key, what));
                }
                if (timeline->keyCount() == 0) continue;
                grow(timeline->lastKeyTime());
                anim_->timelines.push_back(std::move(timeline));
            }
        }
    }

    void readSlots(const Value& slots) {
        for (auto& s : slots.GetObject()) {
            std::string slotName = s.name.GetString();
            int slotIndex = data_.findSlotIndex(slotName);
            if (slotIndex < 0) throw JsonError(prefix_ + ": slot '" + slotName + "' not found");
            if (!s.value.IsObject()) throw JsonError(prefix_ + ": slot '" + slotName + "' is not an object");
            for (auto& tl : s.value.GetObject()) {
                std::string type = tl.name.GetString();
                std::string what = prefix_ + ", slot '" + slotName + "', " + type;
                if (!tl.value.IsArray()) throw JsonError(what + ": keys are not a list");
                float last = 0;
                if (type == "attachment") {
                    auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
                    for (auto& key : tl.value.GetArray()) {
                        float t = keyTime(key, last, budget_, what);
                        timeline->addKey(t, string(key, "name", ""));
                    }
                    if (tl.value.Empty()) continue;
                    grow(timeline->lastKeyTime());
                    anim_->timelines.push_back(std::move(timeline));
                } else if (type == "color" || type == "twoColor") {
                    bool two = type == "twoColor";
                    auto timeline = std::make_unique<ColorTimeline>(slotIndex, two);
                    for (auto& key : tl.value.GetArray()) {
                        float t = keyTime(key, last, budget_, what);
                        Color4F light = color(string(key, two ? "light" : "color", "FFFFFFFF"), what);
                        float v[7] = {light.r, light.g, light.b, light.a, 0, 0, 0};
                        if (two) {
                            Color4F dark = color(string(key, "dark", "000000"), what);
                            v[4] = dark.r; v[5] = dark.g; v[6] = dark.b;
                        }
                        timeline->addKey(t, v, readCurve(key, what));
                    }
                    if (timeline->keyCount() == 0) continue;
                    grow(timeline->lastKeyTime());
                    anim_->timelines.push_back(std::move(timeline));
                } else {
                    throw JsonError(what + ": unknown slot timeline");
                }
            }
        }
    }

    // Each key lists slots that move away from their set-up place by `offset`
    // places; the other slots keep their order in the gaps left over.
    void readDrawOrder(const Value& keys) {
        std::string what = prefix_ + ", drawOrder";
        auto timeline = std::make_unique<DrawOrderTimeline>();
        const int slotCount = static_cast<int>(data_.slots.size());
        float last = 0;
        for (auto& key : keys.GetArray()) {
            float t = keyTime(key, last, budget_, what);
            const Value& offsets = array(key, "offsets");
            std::vector<int> order;
            if (!offsets.Empty()) {
                // Each such key stores a whole order: bound them all together.
                budget_.drawOrderEntries += slotCount;
                if (budget_.drawOrderEntries > 10LL * SkeletonLimits::kMaxNumbers)
                    throw JsonError(what + ": too many draw order keys for " + std::to_string(slotCount) + " slots");
                order.assign(slotCount, -1);
                std::vector<int> unchanged;
                int original = 0;
                for (auto& o : offsets.GetArray()) {
                    if (!o.IsObject()) throw JsonError(what + ": an offset is not an object");
                    std::string slotName = string(o, "slot", "");
                    int slotIndex = data_.findSlotIndex(slotName);
                    if (slotIndex < 0) throw JsonError(what + ": slot '" + slotName + "' not found");
                    if (slotIndex < original) throw JsonError(what + ": offsets are not in slot order");
                    while (original < slotIndex) unchanged.push_back(original++);
                    long long to = static_cast<long long>(original) + integer(o, "offset", 0);
                    if (to < 0 || to >= slotCount || order[to] != -1) throw JsonError(what + ": bad offset for slot '" + slotName + "'");
                    order[to] = original++;
                }
                while (original < slotCount) unchanged.push_back(original++);
                for (int i = slotCount - 1; i >= 0; --i) {
                    if (order[i] != -1) continue;
                    if (unchanged.empty()) throw JsonError(what + ": offsets do not add up");
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            }
            timeline->addKey(t, std::move(order));
        }
        grow(timeline->lastKeyTime());
        anim_->timelines.push_back(std::move(timeline));
    }

    void readEvents(const Value& keys) {
        std::string what = prefix_ + ", events";
        float last = 0;
        for (auto& key : keys.GetArray()) {
            float t = keyTime(key, last, budget_, what);
            std::string name = string(key, "name", "");
            const EventData* data = data_.findEvent(name);
            if (!data) throw JsonError(what + ": event '" + name + "' not found");
            SkeletonEvent e;
            e.data = data;
            e.time = t;
            e.intValue = integer(key, "int", data->intValue);
            e.floatValue = number(key, "float", data->floatValue);
            e.stringValue = string(key, "string", data->stringValue);
            anim_->events.push_back(std::move(e));
            grow(t);
        }
    }

    SkeletonData& data_;
    float scale_;
    Budget& budget_;
    std::unique_ptr<Animation> anim_;
    std::string prefix_;
};

}  // namespace

void readAnimations(const Value& animations, SkeletonData& data, float scale) {
    checkCount(animations.MemberCount(), SkeletonLimits::kMaxAnimations, "animations");
    Budget budget;
    for (auto& a : animations.GetObject()) {
        std::string name = a.name.GetString();
        data.animations.push_back(AnimationReader(data, scale, budget).read(name, a.value));
        data.indexAnimation(static_cast<int>(data.animations.size()) - 1);
    }
}

}  // namespace json_reading
}  // namespace kiln
