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
    // A key without a curve moves on in a straight line, and an explicit null counts as the same.
    if (it == key.MemberEnd() || it->value.IsNull()) return Curve::linear();
    const Value& c = it->value;
    if (c.IsString()) {
        std::string s = c.GetString();
        if (s == "stepped") return Curve::stepped();
        // "linear" may be spelled out; any other word is an error rather than a silent fallback.
        if (s != "linear") throw JsonError(what + ": unknown curve '" + s + "'");
        return Curve::linear();
    }
    // Only cx1 sits in "curve" itself; the other three are separate members of the key, each with
    // its own default. A key with "curve": 0.25 and "c3": 0.75 becomes bezier(0.25, 0, 0.75, 1).
    if (c.IsNumber()) return Curve::bezier(c.GetFloat(), number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
    if (c.IsArray() && c.Size() == 4 && c[0].IsNumber() && c[1].IsNumber() && c[2].IsNumber() && c[3].IsNumber())
        return Curve::bezier(c[0].GetFloat(), c[1].GetFloat(), c[2].GetFloat(), c[3].GetFloat());
    // Reached by booleans, objects and lists that are not exactly four numbers.
    throw JsonError(what + ": bad curve");
}

// Checks that key times never go down and that the file stays within the
// key limit; returns the key's time.
struct Budget {
    // Counted over all the animations of one readAnimations call, events included, because every
    // reader shares the same Budget.
    int keys = 0;
    // Slot count times draw order keys, which could outgrow an int before a limit stops it.
    long long drawOrderEntries = 0;
    // Each deform key adds the full length of its attachment, however few numbers it lists in the
    // file.
    long long deformNumbers = 0;
};

// `last` is both input and output: the caller starts it at 0 for each key list and passes it back
// for every key. That start makes a negative first time an error as well.
float keyTime(const Value& key, float& last, Budget& budget, const std::string& what) {
    if (!key.IsObject()) throw JsonError(what + ": a key is not an object");
    if (++budget.keys > SkeletonLimits::kMaxKeys)
        throw JsonError(what + ": more than " + std::to_string(SkeletonLimits::kMaxKeys) + " keys in the file");
    float t = number(key, "time", 0);
    // Equal times pass, so after a key at 0.5 another at 0.5 is accepted and one at 0.4 throws.
    // The timelines' binary search depends on this order.
    if (t < last) throw JsonError(what + ": keys are not in time order");
    last = t;
    return t;
}

// Turns one entry of the section into an Animation. Names are resolved to indices and pointers on
// the spot, so the bones, slots, skins, constraints and events must already be in the
// SkeletonData. A JsonError thrown midway discards the half-built animation along with the reader.
class AnimationReader {
public:
    AnimationReader(SkeletonData& data, float scale, Budget& budget) : data_(data), scale_(scale), budget_(budget) {}

    // The order of the calls below becomes the order in which the timelines are applied. Slots
    // come before deform because DeformTimeline::apply checks which attachment the slot shows, and
    // that must already be the one for the new time.
    std::unique_ptr<Animation> read(const std::string& name, const Value& map) {
        if (!map.IsObject()) throw JsonError("animation '" + name + "' is not an object");
        anim_ = std::make_unique<Animation>();
        anim_->name = name;
        prefix_ = "animation '" + name + "'";
        if (const Value* bones = object(map, "bones")) readBones(*bones);
        if (const Value* slots = object(map, "slots")) readSlots(*slots);
        // Both spellings of the member are accepted; "drawOrder" wins when a file has both.
        const Value& order = array(map, map.HasMember("drawOrder") ? "drawOrder" : "draworder");
        if (!order.Empty()) readDrawOrder(order);
        if (const Value* ik = object(map, "ik")) readIk(*ik);
        if (const Value* transform = object(map, "transform")) readTransform(*transform);
        if (const Value* path = object(map, "path")) readPath(*path);
        if (const Value* deform = object(map, "deform")) readDeform(*deform);
        readEvents(array(map, "events"));
        // anim_ is a member, so it has to be moved explicitly; the reader is left without an
        // animation until read() is called again.
        return std::move(anim_);
    }

private:
    // The duration is the latest key time of any timeline or event; nothing else sets it.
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
                // `fallback` is what a missing x or y means: 0 where the value is added to the
                // set-up pose, 1 for scale, which multiplies it. Only translation is a length, so
                // it alone takes the skeleton's scale; angles and factors stay as they are.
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
                    // A rotation leaves v[1] unset, which is fine because its timeline has a
                    // stride of 1 and addKey copies just v[0].
                    float v[2];
                    if (property == BoneProperty::Rotate) {
                        v[0] = number(key, "angle", 0);
                    } else {
                        v[0] = number(key, "x", fallback) * valueScale;
                        v[1] = number(key, "y", fallback) * valueScale;
                    }
                    timeline->addKey(t, v, readCurve(key, what));
                }
                // A timeline without keys must not be kept: with setupBeforeFirstKey its apply
                // would put the property back to set-up at every time, although the file keys
                // nothing.
                if (timeline->keyCount() == 0) continue;
                // Has to come before the move below, which empties `timeline`.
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
                // Shared by the branches below, as only one of them runs for each timeline.
                float last = 0;
                if (type == "attachment") {
                    auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
                    for (auto& key : tl.value.GetArray()) {
                        float t = keyTime(key, last, budget_, what);
                        // Attachment keys switch at once and so have no curve to read. A key
                        // without a name gets "", which makes the slot show nothing.
                        timeline->addKey(t, string(key, "name", ""));
                    }
                    if (tl.value.Empty()) continue;
                    grow(timeline->lastKeyTime());
                    anim_->timelines.push_back(std::move(timeline));
                } else if (type == "color" || type == "twoColor") {
                    // The main colour is called "light" when there is a dark one beside it and
                    // "color" when there is not; both fall back to opaque white.
                    bool two = type == "twoColor";
                    auto timeline = std::make_unique<ColorTimeline>(slotIndex, two);
                    for (auto& key : tl.value.GetArray()) {
                        float t = keyTime(key, last, budget_, what);
                        Color4F light = color(string(key, two ? "light" : "color", "FFFFFFFF"), what);
                        // Always seven values, of which addKey copies the first four or all seven
                        // according to the timeline's stride. The order must match what
                        // ColorTimeline::apply reads.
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

    // Keys of one constraint: a list, or JsonError.
    const Value& keyList(const Value& v, const std::string& what) {
        // Gives back its argument, so the check can sit directly in the head of a loop over the
        // keys.
        if (!v.IsArray()) throw JsonError(what + ": keys are not a list");
        return v;
    }

    // Takes the last key time as a separate argument, which callers read beforehand while they
    // still own the timeline.
    void add(std::unique_ptr<Timeline> timeline, float lastKey) {
        grow(lastKey);
        anim_->timelines.push_back(std::move(timeline));
    }

    void readIk(const Value& ik) {
        for (auto& c : ik.GetObject()) {
            std::string name = c.name.GetString();
            std::string what = prefix_ + ", ik '" + name + "'";
            int index = data_.findIkConstraintIndex(name);
            if (index < 0) throw JsonError(what + ": constraint not found");
            auto timeline = std::make_unique<IkConstraintTimeline>(index);
            float last = 0;
            for (auto& key : keyList(c.value, what).GetArray()) {
                float t = keyTime(key, last, budget_, what);
                // The order of the five values is the one IkConstraintTimeline::apply reads by
                // index. Softness is scaled as a length, mix is not. The switches are stored as
                // floats to fit the common key layout: bend is told by its sign, compress and
                // stretch by being nonzero.
                float v[5] = {number(key, "mix", 1), number(key, "softness", 0) * scale_,
                              boolean(key, "bendPositive", true) ? 1.0f : -1.0f, boolean(key, "compress", false) ? 1.0f : 0.0f,
                              boolean(key, "stretch", false) ? 1.0f : 0.0f};
                timeline->addKey(t, v, readCurve(key, what));
            }
            if (timeline->keyCount() == 0) continue;
            // Read before the call rather than inside it: arguments are evaluated in no fixed
            // order, so `timeline` could already be empty by then.
            float lastKey = timeline->lastKeyTime();
            add(std::move(timeline), lastKey);
        }
    }

    void readTransform(const Value& transform) {
        for (auto& c : transform.GetObject()) {
            std::string name = c.name.GetString();
            std::string what = prefix_ + ", transform '" + name + "'";
            int index = data_.findTransformConstraintIndex(name);
            if (index < 0) throw JsonError(what + ": constraint not found");
            auto timeline = std::make_unique<TransformConstraintTimeline>(index);
            float last = 0;
            for (auto& key : keyList(c.value, what).GetArray()) {
                float t = keyTime(key, last, budget_, what);
                // In the order TransformConstraintTimeline::apply reads them. A mix left out
                // counts as 1, not as the constraint's own set-up mix.
                float v[4] = {number(key, "rotateMix", 1), number(key, "translateMix", 1), number(key, "scaleMix", 1),
                              number(key, "shearMix", 1)};
                timeline->addKey(t, v, readCurve(key, what));
            }
            if (timeline->keyCount() == 0) continue;
            float lastKey = timeline->lastKeyTime();
            add(std::move(timeline), lastKey);
        }
    }

    void readPath(const Value& path) {
        for (auto& c : path.GetObject()) {
            std::string name = c.name.GetString();
            int index = data_.findPathConstraintIndex(name);
            if (index < 0) throw JsonError(prefix_ + ", path '" + name + "': constraint not found");
            if (!c.value.IsObject()) throw JsonError(prefix_ + ", path '" + name + "' is not an object");
            // The constraint's modes decide whether its keyed numbers are lengths, so they are
            // needed before any key is read.
            const PathConstraintData& d = *data_.pathConstraints[index];
            for (auto& tl : c.value.GetObject()) {
                std::string type = tl.name.GetString();
                std::string what = prefix_ + ", path '" + name + "', " + type;
                PathProperty property;
                float valueScale = 1;
                if (type == "position") {
                    property = PathProperty::Position;
                    // A fixed position is a length: 100 at a scale of 0.5 is stored as 50. In any
                    // other mode the number is kept unscaled.
                    if (d.positionMode == PositionMode::Fixed) valueScale = scale_;
                } else if (type == "spacing") {
                    property = PathProperty::Spacing;
                    // The test is the other way round from position: every spacing mode but
                    // Percent is scaled.
                    if (d.spacingMode != SpacingMode::Percent) valueScale = scale_;
                } else if (type == "mix") {
                    property = PathProperty::Mix;
                } else {
                    throw JsonError(what + ": unknown path timeline");
                }
                auto timeline = std::make_unique<PathConstraintTimeline>(index, property);
                float last = 0;
                for (auto& key : keyList(tl.value, what).GetArray()) {
                    float t = keyTime(key, last, budget_, what);
                    float v[2];
                    if (property == PathProperty::Mix) {
                        v[0] = number(key, "rotateMix", 1);
                        v[1] = number(key, "translateMix", 1);
                    } else {
                        // The value's member has the same name as the timeline, "position" or
                        // "spacing", so `type` serves for both.
                        v[0] = number(key, type.c_str(), 0) * valueScale;
                        // Not copied by addKey, as these two properties have a stride of 1; it
                        // just keeps the array defined.
                        v[1] = 0;
                    }
                    timeline->addKey(t, v, readCurve(key, what));
                }
                if (timeline->keyCount() == 0) continue;
                float lastKey = timeline->lastKeyTime();
                add(std::move(timeline), lastKey);
            }
        }
    }

    // skin -> slot -> attachment -> keys. Each key gives offsets from the
    // set-up positions from `offset` on; a timeline whose keys do not fit
    // its attachment is left out with one warning.
    void readDeform(const Value& deform) {
        for (auto& skinEntry : deform.GetObject()) {
            std::string skinName = skinEntry.name.GetString();
            // The skin is named explicitly because the same slot and attachment name may stand for
            // different vertices in another skin.
            const Skin* skin = data_.findSkin(skinName);
            if (!skin) throw JsonError(prefix_ + ", deform: skin '" + skinName + "' not found");
            if (!skinEntry.value.IsObject()) throw JsonError(prefix_ + ", deform: skin '" + skinName + "' is not an object");
            for (auto& slotEntry : skinEntry.value.GetObject()) {
                std::string slotName = slotEntry.name.GetString();
                int slotIndex = data_.findSlotIndex(slotName);
                if (slotIndex < 0) throw JsonError(prefix_ + ", deform: slot '" + slotName + "' not found");
                if (!slotEntry.value.IsObject()) throw JsonError(prefix_ + ", deform: slot '" + slotName + "' is not an object");
                for (auto& attEntry : slotEntry.value.GetObject()) {
                    std::string attName = attEntry.name.GetString();
                    std::string what = prefix_ + ", deform of '" + attName + "' in slot '" + slotName + "'";
                    // The timeline keeps this pointer to recognise the attachment while playing,
                    // so the attachment must live as long as the animation.
                    const Attachment* a = skin->getAttachment(slotIndex, attName);
                    if (!a) throw JsonError(what + ": no such attachment in skin '" + skinName + "'");
                    // These two types are refused before the cast below, which treats whatever is
                    // left as a VertexAttachment.
                    if (a->getType() == AttachmentType::Region || a->getType() == AttachmentType::Point)
                        throw JsonError(what + ": the attachment has no vertices");
                    readDeformKeys(slotIndex, static_cast<const VertexAttachment&>(*a), keyList(attEntry.value, what), what);
                }
            }
        }
    }

    void readDeformKeys(int slotIndex, const VertexAttachment& attachment, const Value& keys, const std::string& what) {
        // The count of numbers in one full set of positions, x and y in turn; every key stored
        // below has exactly this length, as DeformTimeline::apply needs when it blends two of
        // them.
        const int length = attachment.deformLength();
        // The set-up positions the offsets are added to.
        std::vector<float> setup(length);
        if (attachment.isWeighted()) {
            // Weighted vertices are stored in threes, of which the first two are the position, so
            // v steps by 3 while i steps by 2. For a length of 4 this reads vertices 0, 1, 3 and
            // 4.
            for (int i = 0, v = 0; i < length; i += 2, v += 3) {
                setup[i] = attachment.vertices[v];
                setup[i + 1] = attachment.vertices[v + 1];
            }
        } else {
            std::copy(attachment.vertices.begin(), attachment.vertices.begin() + length, setup.begin());
        }
        auto timeline = std::make_unique<DeformTimeline>(slotIndex, &attachment);
        float last = 0;
        for (auto& key : keys.GetArray()) {
            float t = keyTime(key, last, budget_, what);
            // Charged by the stored length before the key's own numbers are read: a key that moves
            // one vertex of an attachment with a length of 200 still costs 200.
            budget_.deformNumbers += length;
            if (budget_.deformNumbers > 10LL * SkeletonLimits::kMaxNumbers)
                throw JsonError(what + ": too many deform keys in the file");
            std::vector<float> offsets = floats(key, "vertices", what);
            int start = integer(key, "offset", 0);
            // Added up as long long so that a huge offset cannot overflow and slip through. With a
            // length of 8, two numbers from offset 6 just fit, while three would end at 9 and are
            // turned down.
            if (start < 0 || static_cast<long long>(start) + static_cast<long long>(offsets.size()) > length) {
                logWarning("Skeleton %s: %s: a key moves %zu numbers from %d, but the attachment has %d; not played",
                           data_.name.c_str(), what.c_str(), offsets.size(), start, length);
                // The timeline is still local, so leaving here drops its earlier keys too, and the
                // rest of the animation goes on loading. Its keys stay counted in the budget.
                return;
            }
            // Each key starts again from the set-up positions, not from the key before it. A
            // set-up x of 10 with an offset of 4 at a scale of 0.5 becomes 12, and numbers outside
            // the listed range keep their set-up value.
            std::vector<float> positions = setup;
            for (size_t i = 0; i < offsets.size(); ++i) positions[start + i] += offsets[i] * scale_;
            timeline->addKey(t, std::move(positions), readCurve(key, what));
        }
        if (timeline->keyCount() == 0) return;
        float lastKey = timeline->lastKeyTime();
        add(std::move(timeline), lastKey);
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
            // A key without offsets keeps `order` empty, which DrawOrderTimeline::apply takes as
            // the set-up order.
            if (!offsets.Empty()) {
                // Each such key stores a whole order: bound them all together.
                budget_.drawOrderEntries += slotCount;
                if (budget_.drawOrderEntries > 10LL * SkeletonLimits::kMaxNumbers)
                    throw JsonError(what + ": too many draw order keys for " + std::to_string(slotCount) + " slots");
                // -1 marks a place in the new order that no slot has taken yet.
                order.assign(slotCount, -1);
                std::vector<int> unchanged;
                // The next slot, in set-up order, that has been put neither into `order` nor into
                // `unchanged`.
                int original = 0;
                for (auto& o : offsets.GetArray()) {
                    if (!o.IsObject()) throw JsonError(what + ": an offset is not an object");
                    std::string slotName = string(o, "slot", "");
                    int slotIndex = data_.findSlotIndex(slotName);
                    if (slotIndex < 0) throw JsonError(what + ": slot '" + slotName + "' not found");
                    // `original` is already past the slot handled last, so this catches a slot
                    // listed twice as well as slots out of order.
                    if (slotIndex < original) throw JsonError(what + ": offsets are not in slot order");
                    while (original < slotIndex) unchanged.push_back(original++);
                    // `original` equals slotIndex here, so the offset counts from the slot's
                    // set-up place. The sum is long long to keep an extreme offset from
                    // overflowing before the range check.
                    long long to = static_cast<long long>(original) + integer(o, "offset", 0);
                    // The place must exist and still be free; two slots sent to the same place are
                    // an error.
                    if (to < 0 || to >= slotCount || order[to] != -1) throw JsonError(what + ": bad offset for slot '" + slotName + "'");
                    order[to] = original++;
                }
                while (original < slotCount) unchanged.push_back(original++);
                // Fills the gaps from the back, taking the unmoved slots from the back too, which
                // keeps their order. With four slots and slot 0 moved by 2, order[2] is 0 and
                // slots 1, 2, 3 are left: place 3 gets 3, place 1 gets 2 and place 0 gets 1,
                // giving 1, 2, 0, 3.
                for (int i = slotCount - 1; i >= 0; --i) {
                    if (order[i] != -1) continue;
                    if (unchanged.empty()) throw JsonError(what + ": offsets do not add up");
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            }
            timeline->addKey(t, std::move(order));
        }
        // No check for an empty timeline is needed, since read() calls this only for a list that
        // has keys.
        grow(timeline->lastKeyTime());
        anim_->timelines.push_back(std::move(timeline));
    }

    void readEvents(const Value& keys) {
        std::string what = prefix_ + ", events";
        float last = 0;
        for (auto& key : keys.GetArray()) {
            // The time order enforced here is what keeps Animation::events sorted, and
            // collectEvents stops early because of it.
            float t = keyTime(key, last, budget_, what);
            std::string name = string(key, "name", "");
            const EventData* data = data_.findEvent(name);
            if (!data) throw JsonError(what + ": event '" + name + "' not found");
            SkeletonEvent e;
            // Points into the skeleton data, so the EventData must stay at its address while the
            // animation is in use.
            e.data = data;
            e.time = t;
            // Values the key leaves out come from the event's definition, so playback needs no
            // second lookup for defaults.
            e.intValue = integer(key, "int", data->intValue);
            e.floatValue = number(key, "float", data->floatValue);
            e.stringValue = string(key, "string", data->stringValue);
            anim_->events.push_back(std::move(e));
            // An event later than every timeline key lengthens the animation, so that playback up
            // to its duration still reaches the event.
            grow(t);
        }
    }

    SkeletonData& data_;
    // Applied to lengths only: translation, IK softness, deform offsets, and path position and
    // spacing in the modes that measure length.
    float scale_;
    Budget& budget_;
    std::unique_ptr<Animation> anim_;
    // Start of every error message, naming the animation; the readers append the bone, slot or
    // constraint to it.
    std::string prefix_;
};

}  // namespace

// `animations` must already be known to be a JSON object, as its members are counted and walked
// without a check. An error in one animation ends the whole read, and those read before it remain
// in `data`.
void readAnimations(const Value& animations, SkeletonData& data, float scale) {
    checkCount(animations.MemberCount(), SkeletonLimits::kMaxAnimations, "animations");
    // One for the whole section, so that many small animations cannot together exceed what a
    // single one may hold.
    Budget budget;
    for (auto& a : animations.GetObject()) {
        std::string name = a.name.GetString();
        data.animations.push_back(AnimationReader(data, scale, budget).read(name, a.value));
        // The new animation is the last in the list, so it must be appended before its index is
        // passed on.
        data.indexAnimation(static_cast<int>(data.animations.size()) - 1);
    }
}

}  // namespace json_reading
}  // namespace kiln
