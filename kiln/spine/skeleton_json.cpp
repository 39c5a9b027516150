#include "kiln/spine/skeleton_json.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include <rapidjson/error/en.h>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/json_reading.h"
#include "kiln/spine/skeleton_geometry.h"

namespace kiln {
namespace json_reading {

// The value must already be known to be a number. Converting a double beyond float's range is
// undefined, so 1e39 is refused first; the negated test also catches NaN, which fails every
// comparison.
float toFloat(const Value& v, const char* what) {
    double d = v.GetDouble();
    if (!(d >= -FLT_MAX && d <= FLT_MAX)) throw JsonError(std::string("'") + what + "' is out of range");
    return static_cast<float>(d);
}

// A missing key and an explicit null both give the fallback, but a value of the wrong type is an
// error and isn't replaced silently. `obj` has to be an object, as FindMember requires; the other
// helpers here share these rules.
float number(const Value& obj, const char* key, float fallback) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsNumber()) throw JsonError(std::string("'") + key + "' is not a number");
    return toFloat(it->value, key);
}

// A whole number that fits an int is taken as it is. Anything else goes through a double and loses
// its fraction, so 2.7 becomes 2 and -2.7 becomes -2.
int integer(const Value& obj, const char* key, int fallback) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsNumber()) throw JsonError(std::string("'") + key + "' is not a number");
    if (it->value.IsInt()) return it->value.GetInt();
    double d = it->value.GetDouble();
    // The range is tested before the cast, because casting a double that doesn't fit an int is
    // undefined.
    if (!(d >= -1e9 && d <= 1e9)) throw JsonError(std::string("'") + key + "' is out of range");
    return static_cast<int>(d);
}

// A count equal to the limit passes. The limit must not be negative, since the cast would turn it
// into a huge one.
void checkCount(size_t count, int limit, const std::string& what) {
    if (count > static_cast<size_t>(limit))
        throw JsonError(what + ": " + std::to_string(count) + " is more than the " + std::to_string(limit) + " allowed");
}

bool boolean(const Value& obj, const char* key, bool fallback) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsBool()) throw JsonError(std::string("'") + key + "' is not true or false");
    return it->value.GetBool();
}

std::string string(const Value& obj, const char* key, const std::string& fallback) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsString()) throw JsonError(std::string("'") + key + "' is not a string");
    // Built with the stored length, so a zero character inside the JSON string doesn't cut it
    // short.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Returns a reference into the document, or to one shared empty list when the key is absent, so
// callers can loop without a test. The empty list is static because the reference must outlive
// this call.
const Value& array(const Value& obj, const char* key) {
    static const Value kEmpty(rapidjson::kArrayType);
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return kEmpty;
    if (!it->value.IsArray()) throw JsonError(std::string("'") + key + "' is not a list");
    return it->value;
}

// Null means the key is absent or null, which callers must test for. Otherwise the pointer leads
// into the document and lasts only as long as that does.
const Value* object(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return nullptr;
    if (!it->value.IsObject()) throw JsonError(std::string("'") + key + "' is not an object");
    return &it->value;
}

// Accepts six or eight hex digits in either case; with six, alpha stays 1. "FF8000" gives 1, 128 /
// 255 (about 0.502), 0 and alpha 1.
Color4F color(const std::string& hex, const std::string& what) {
    auto digit = [&](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        throw JsonError(what + ": bad colour '" + hex + "'");
    };
    // The length is settled before the loop, which reads the digits in pairs.
    if (hex.size() != 8 && hex.size() != 6) throw JsonError(what + ": bad colour '" + hex + "'");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = (digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1])) / 255.0f;
    return {c[0], c[1], c[2], c[3]};
}

std::vector<float> floats(const Value& obj, const char* key, const std::string& what) {
    const Value& list = array(obj, key);
    // The limit is applied before reserve(), so an oversized list fails without first claiming
    // memory for its copy.
    checkCount(list.Size(), SkeletonLimits::kMaxNumbers, what + ", '" + key + "'");
    std::vector<float> out;
    out.reserve(list.Size());
    for (auto& v : list.GetArray()) {
        if (!v.IsNumber()) throw JsonError(what + ": '" + key + "' holds a non-number");
        out.push_back(toFloat(v, key));
    }
    return out;
}

}  // namespace json_reading

namespace {

using namespace json_reading;

// The words are matched exactly, including case. An unknown one stops the load, since falling back
// to Normal would pose the bone wrongly without any sign of it.
TransformMode transformMode(const std::string& s, const std::string& bone) {
    if (s == "normal") return TransformMode::Normal;
    if (s == "onlyTranslation") return TransformMode::OnlyTranslation;
    if (s == "noRotationOrReflection") return TransformMode::NoRotationOrReflection;
    if (s == "noScale") return TransformMode::NoScale;
    if (s == "noScaleOrReflection") return TransformMode::NoScaleOrReflection;
    throw JsonError("bone '" + bone + "': unknown transform '" + s + "'");
}

BlendMode blendMode(const std::string& s, const std::string& slot) {
    if (s == "normal") return BlendMode::Normal;
    if (s == "additive") return BlendMode::Additive;
    if (s == "multiply") return BlendMode::Multiply;
    if (s == "screen") return BlendMode::Screen;
    throw JsonError("slot '" + slot + "': unknown blend '" + s + "'");
}



// A linked mesh borrows its geometry from a parent that may come later in the file or sit in
// another skin. It is noted here while the skins are read and completed by resolveLinkedMeshes().
struct LinkedMesh {
    // Not owned: the skin holds the attachment. Moving its unique_ptr into the skin doesn't move
    // the object, so this pointer stays good.
    MeshAttachment* mesh;
    int slotIndex;
    std::string parentSkin;  // "" for the default skin
    std::string parent;
    // Names the attachment in error messages, as its JSON is no longer at hand when the link is
    // resolved.
    std::string what;
    bool followsDeform;
};

// Fills one SkeletonData from one document. It holds references and plain pointers only, so the
// data and the atlas must outlive it. A throw leaves the data partly filled, fit only to be
// dropped.
class Reader {
public:
    Reader(SkeletonData& data, const Atlas* atlas, float scale) : data_(data), atlas_(atlas), scale_(scale) {}

    // The order matters: slots look up bones, constraints look up bones and slots, and skins look
    // up slots. The path check needs both constraints and skins, and animations come last, when
    // everything else is in place.
    void read(const Value& root) {
        if (!root.IsObject()) throw JsonError("the top level is not an object");
        readHeader(root);
        readBones(root);
        readSlots(root);
        readConstraints(root);
        readSkins(root);
        checkPathTargets();
        std::string problem;
        // buildUpdateOrder() reports failure by return value and text; it becomes an exception
        // here so that it ends the load like any other error.
        if (!data_.buildUpdateOrder(problem)) throw JsonError(problem);
        readEvents(root);
        if (const Value* animations = object(root, "animations")) readAnimations(*animations, data_, scale_);
    }

private:
    void readHeader(const Value& root) {
        const Value* skeleton = object(root, "skeleton");
        std::string version = skeleton ? string(*skeleton, "spine", "") : "";
        // This also covers a missing "skeleton" object, so the pointer can be used freely below.
        if (version.empty()) throw JsonError("no \"skeleton\".\"spine\" version; only Spine 3.8 exports are read");
        // The dot in the prefix keeps longer minor numbers out: "3.8" and "3.8.99" pass, while
        // "3.80" doesn't.
        if (version != "3.8" && version.compare(0, 4, "3.8.") != 0)
            throw JsonError("Spine version " + version + " is not supported; only 3.8 exports are read");
        data_.version = version;
        data_.hash = string(*skeleton, "hash", "");
        data_.x = number(*skeleton, "x", 0) * scale_;
        data_.y = number(*skeleton, "y", 0) * scale_;
        data_.width = number(*skeleton, "width", 0) * scale_;
        data_.height = number(*skeleton, "height", 0) * scale_;
        data_.fps = number(*skeleton, "fps", 30);
    }

    // Reads bones in file order. A parent is searched for among the bones already stored, so it
    // has to come before its children, and the parent links can't form a loop.
    void readBones(const Value& root) {
        const Value& bones = array(root, "bones");
        if (bones.Empty()) throw JsonError("no bones");
        checkCount(bones.Size(), SkeletonLimits::kMaxBones, "bones");
        data_.bones.reserve(bones.Size());
        for (auto& b : bones.GetArray()) {
            if (!b.IsObject()) throw JsonError("a bone is not an object");
            auto bone = std::make_unique<BoneData>();
            bone->name = string(b, "name", "");
            if (bone->name.empty()) throw JsonError("a bone has no name");
            // Later sections refer to bones by name alone, so a repeated name would make those
            // references ambiguous.
            if (data_.findBone(bone->name)) throw JsonError("bone '" + bone->name + "' appears twice");
            std::string parent = string(b, "parent", "");
            if (!parent.empty()) {
                bone->parent = data_.findBone(parent);
                if (!bone->parent) throw JsonError("bone '" + bone->name + "': parent '" + parent + "' not found before it");
            }
            // Set before the push, so the index equals the bone's place in the list: the third
            // bone gets 2. Weighted vertices refer to bones by this number.
            bone->index = static_cast<int>(data_.bones.size());
            // Lengths and positions take the load scale. Angles, scale factors and shears don't,
            // as they have no unit of distance.
            bone->length = number(b, "length", 0) * scale_;
            bone->x = number(b, "x", 0) * scale_;
            bone->y = number(b, "y", 0) * scale_;
            bone->rotation = number(b, "rotation", 0);
            bone->scaleX = number(b, "scaleX", 1);
            bone->scaleY = number(b, "scaleY", 1);
            bone->shearX = number(b, "shearX", 0);
            bone->shearY = number(b, "shearY", 0);
            bone->transformMode = transformMode(string(b, "transform", "normal"), bone->name);
            data_.bones.push_back(std::move(bone));
            // Indexed as soon as it is stored, because the next bone may name it as its parent.
            data_.indexBone(*data_.bones.back());
        }
    }

    void readSlots(const Value& root) {
        const Value& slots = array(root, "slots");
        checkCount(slots.Size(), SkeletonLimits::kMaxSlots, "slots");
        data_.slots.reserve(slots.Size());
        for (auto& s : slots.GetArray()) {
            if (!s.IsObject()) throw JsonError("a slot is not an object");
            auto slot = std::make_unique<SlotData>();
            slot->name = string(s, "name", "");
            if (slot->name.empty()) throw JsonError("a slot has no name");
            if (data_.findSlot(slot->name)) throw JsonError("slot '" + slot->name + "' appears twice");
            std::string bone = string(s, "bone", "");
            slot->bone = data_.findBone(bone);
            // A missing "bone" key ends up here too: it reads as an empty name, and readBones()
            // lets no bone have one.
            if (!slot->bone) throw JsonError("slot '" + slot->name + "': bone '" + bone + "' not found");
            slot->index = static_cast<int>(data_.slots.size());
            slot->color = color(string(s, "color", "FFFFFFFF"), "slot '" + slot->name + "'");
            // Without this key the slot has no two-colour tint. Black written out as "000000" does
            // turn it on, which is why a separate flag is kept beside the colour.
            std::string dark = string(s, "dark", "");
            if (!dark.empty()) {
                slot->hasDarkColor = true;
                Color4F c = color(dark, "slot '" + slot->name + "'");
                slot->darkColor = Color4F(c.r, c.g, c.b, 1);
            }
            // Only the name is kept, as the attachments themselves come with the skins, which are
            // read later.
            slot->attachmentName = string(s, "attachment", "");
            slot->blendMode = blendMode(string(s, "blend", "normal"), slot->name);
            data_.slots.push_back(std::move(slot));
            data_.indexSlot(*data_.slots.back());
        }
    }

    // Accepts both layouts: a list of objects with a name and attachments, or one object keyed by
    // skin name. A missing or null section leaves the skeleton without skins.
    void readSkins(const Value& root) {
        auto it = root.FindMember("skins");
        // The type is tested first because Size() may only be called on a list and MemberCount()
        // only on an object.
        if (it != root.MemberEnd() && (it->value.IsArray() || it->value.IsObject()))
            checkCount(it->value.IsArray() ? it->value.Size() : it->value.MemberCount(), SkeletonLimits::kMaxSkins, "skins");
        if (it != root.MemberEnd() && it->value.IsArray()) {
            for (auto& s : it->value.GetArray()) {
                if (!s.IsObject()) throw JsonError("a skin is not an object");
                std::string name = string(s, "name", "");
                if (name.empty()) throw JsonError("a skin has no name");
                const Value* attachments = object(s, "attachments");
                readSkin(name, attachments);
            }
        } else if (it != root.MemberEnd() && it->value.IsObject()) {
            // The older form: skin name -> attachments.
            for (auto& m : it->value.GetObject()) readSkin(m.name.GetString(), m.value.IsObject() ? &m.value : nullptr);
        } else if (it != root.MemberEnd() && !it->value.IsNull()) {
            throw JsonError("'skins' is neither a list nor an object");
        }
        // Must be set before the linked meshes are resolved, as a link that names no skin looks
        // for its parent in the default one.
        data_.defaultSkin = data_.findSkin("default");
        resolveLinkedMeshes();
    }

    // Builds the skin on the side and stores it once all its attachments are read. Null
    // attachments give an empty skin that can still be found by name.
    void readSkin(const std::string& name, const Value* attachments) {
        if (data_.findSkin(name)) throw JsonError("skin '" + name + "' appears twice");
        auto skin = std::make_unique<Skin>(name);
        if (attachments) {
            for (auto& slotEntry : attachments->GetObject()) {
                std::string slotName = slotEntry.name.GetString();
                // Attachments are filed under the slot's index together with their key, so two
                // slots may use the same key.
                int slotIndex = data_.findSlotIndex(slotName);
                if (slotIndex < 0) throw JsonError("skin '" + name + "': slot '" + slotName + "' not found");
                if (!slotEntry.value.IsObject()) throw JsonError("skin '" + name + "': slot '" + slotName + "' is not an object");
                for (auto& att : slotEntry.value.GetObject()) {
                    std::string key = att.name.GetString();
                    // The counter is a member, so the limit holds for all skins together and not
                    // for each one.
                    if (++attachmentCount_ > SkeletonLimits::kMaxAttachments)
                        throw JsonError("more than " + std::to_string(SkeletonLimits::kMaxAttachments) + " attachments");
                    if (!att.value.IsObject()) throw JsonError("attachment '" + key + "' is not an object");
                    // A second one would replace (and free) the first, which a
                    // linked mesh may still point at.
                    if (skin->getAttachment(slotIndex, key))
                        throw JsonError("skin '" + name + "': attachment '" + key + "' of slot '" + slotName + "' appears twice");
                    auto attachment = readAttachment(att.value, key, slotIndex, name);
                    if (attachment) skin->setAttachment(slotIndex, key, std::move(attachment));
                }
            }
        }
        data_.skins.push_back(std::move(skin));
        data_.indexSkin(static_cast<int>(data_.skins.size()) - 1);
    }

    // The bones a constraint poses, by name.
    void readConstraintBones(const Value& c, ConstraintData& out, const std::string& what) {
        const Value& names = array(c, "bones");
        // The names are stored in the order written, which matters to an IK constraint: its first
        // bone must be the parent of its second.
        if (names.Empty()) throw JsonError(what + ": no bones");
        checkCount(names.Size(), SkeletonLimits::kMaxBones, what + ", bones");
        for (auto& n : names.GetArray()) {
            if (!n.IsString()) throw JsonError(what + ": a bone name is not a string");
            const BoneData* bone = data_.findBone(n.GetString());
            if (!bone) throw JsonError(what + ": bone '" + n.GetString() + "' not found");
            out.bones.push_back(bone);
        }
    }

    // A missing "target" reads as an empty name, which matches no bone, so it is reported as not
    // found.
    const BoneData* targetBone(const Value& c, const std::string& what) {
        std::string name = string(c, "target", "");
        const BoneData* bone = data_.findBone(name);
        if (!bone) throw JsonError(what + ": target bone '" + name + "' not found");
        return bone;
    }

    // A name for a constraint of one kind, not seen before.
    std::string constraintName(const Value& c, const char* kind, std::unordered_set<std::string>& seen) {
        if (!c.IsObject()) throw JsonError(std::string("an ") + kind + " constraint is not an object");
        std::string name = string(c, "name", "");
        if (name.empty()) throw JsonError(std::string("an ") + kind + " constraint has no name");
        // insert() returns false in `second` when the name was there already, so one call both
        // tests and records it.
        if (!seen.insert(name).second) throw JsonError(std::string(kind) + " constraint '" + name + "' appears twice");
        return name;
    }

    void readConstraints(const Value& root) {
        const Value& ik = array(root, "ik");
        const Value& transform = array(root, "transform");
        const Value& path = array(root, "path");
        // One limit covers the three kinds together: ten of each count as thirty.
        checkCount(ik.Size() + transform.Size() + path.Size(), SkeletonLimits::kMaxConstraints, "constraints");
        std::unordered_set<std::string> seen;
        for (auto& c : ik.GetArray()) {
            auto d = std::make_unique<IkConstraintData>();
            d->name = constraintName(c, "ik", seen);
            std::string what = "ik constraint '" + d->name + "'";
            d->order = integer(c, "order", 0);
            readConstraintBones(c, *d, what);
            if (d->bones.size() > 2) throw JsonError(what + ": more than two bones");
            // A two-bone chain needs the second bone directly below the first. A grandchild is
            // refused as well, because only the immediate parent is compared.
            if (d->bones.size() == 2 && d->bones[1]->parent != d->bones[0])
                throw JsonError(what + ": bone '" + d->bones[1]->name + "' is not a child of '" + d->bones[0]->name + "'");
            d->target = targetBone(c, what);
            d->mix = number(c, "mix", 1);
            d->softness = number(c, "softness", 0) * scale_;
            // The yes-or-no flag is stored as a sign, 1 or -1, with 1 when the key is absent.
            d->bendDirection = boolean(c, "bendPositive", true) ? 1 : -1;
            d->compress = boolean(c, "compress", false);
            d->stretch = boolean(c, "stretch", false);
            d->uniform = boolean(c, "uniform", false);
            data_.ikConstraints.push_back(std::move(d));
        }
        // Cleared between kinds, so an IK and a transform constraint may share a name while two of
        // one kind may not.
        seen.clear();
        for (auto& c : transform.GetArray()) {
            auto d = std::make_unique<TransformConstraintData>();
            d->name = constraintName(c, "transform", seen);
            std::string what = "transform constraint '" + d->name + "'";
            d->order = integer(c, "order", 0);
            readConstraintBones(c, *d, what);
            d->target = targetBone(c, what);
            d->local = boolean(c, "local", false);
            d->relative = boolean(c, "relative", false);
            d->offsetRotation = number(c, "rotation", 0);
            d->offsetX = number(c, "x", 0) * scale_;
            d->offsetY = number(c, "y", 0) * scale_;
            // These are offsets, so they default to 0, unlike a bone's own scale, which defaults
            // to 1.
            d->offsetScaleX = number(c, "scaleX", 0);
            d->offsetScaleY = number(c, "scaleY", 0);
            d->offsetShearY = number(c, "shearY", 0);
            d->rotateMix = number(c, "rotateMix", 1);
            d->translateMix = number(c, "translateMix", 1);
            d->scaleMix = number(c, "scaleMix", 1);
            d->shearMix = number(c, "shearMix", 1);
            data_.transformConstraints.push_back(std::move(d));
        }
        seen.clear();
        for (auto& c : path.GetArray()) {
            auto d = std::make_unique<PathConstraintData>();
            d->name = constraintName(c, "path", seen);
            std::string what = "path constraint '" + d->name + "'";
            d->order = integer(c, "order", 0);
            readConstraintBones(c, *d, what);
            std::string slot = string(c, "target", "");
            // A path constraint aims at a slot, not a bone, because the path it follows is an
            // attachment shown in that slot.
            d->target = data_.findSlot(slot);
            if (!d->target) throw JsonError(what + ": target slot '" + slot + "' not found");
            std::string mode = string(c, "positionMode", "percent");
            // The default word sets nothing and leaves the field as PathConstraintData initialises
            // it; the same goes for the spacing and rotate modes below. Changing a default there
            // changes what these words mean here.
            if (mode == "fixed") d->positionMode = PositionMode::Fixed;
            else if (mode != "percent") throw JsonError(what + ": unknown positionMode '" + mode + "'");
            mode = string(c, "spacingMode", "length");
            if (mode == "fixed") d->spacingMode = SpacingMode::Fixed;
            else if (mode == "percent") d->spacingMode = SpacingMode::Percent;
            else if (mode != "length") throw JsonError(what + ": unknown spacingMode '" + mode + "'");
            mode = string(c, "rotateMode", "tangent");
            if (mode == "chain") d->rotateMode = RotateMode::Chain;
            else if (mode == "chainScale") d->rotateMode = RotateMode::ChainScale;
            else if (mode != "tangent") throw JsonError(what + ": unknown rotateMode '" + mode + "'");
            d->offsetRotation = number(c, "rotation", 0);
            d->position = number(c, "position", 0);
            // Only a fixed position is a distance. At scale 0.5 a fixed 100 becomes 50, while a
            // position of 0.25 in percent mode stays 0.25.
            if (d->positionMode == PositionMode::Fixed) d->position *= scale_;
            d->spacing = number(c, "spacing", 0);
            // Both the length and the fixed mode give spacing as a distance; a percentage is left
            // alone.
            if (d->spacingMode != SpacingMode::Percent) d->spacing *= scale_;
            d->rotateMix = number(c, "rotateMix", 1);
            d->translateMix = number(c, "translateMix", 1);
            data_.pathConstraints.push_back(std::move(d));
        }
        // Called once, after the three lists are complete.
        data_.indexConstraints();
    }

    // A path constraint whose slot never shows a path does nothing; say so
    // once rather than refuse the skeleton.
    void checkPathTargets() {
        for (const auto& c : data_.pathConstraints) {
            bool found = false;
            for (const auto& skin : data_.skins)
                for (const auto& entry : skin->attachments())
                    found = found || (entry.first.first == c->target->index && entry.second->getType() == AttachmentType::Path);
            if (!found)
                logWarning("Skeleton %s: path constraint '%s': slot '%s' has no path; the constraint does nothing",
                           data_.name.c_str(), c->name.c_str(), c->target->name.c_str());
        }
    }

    // Null is an accepted result. Without an atlas it is returned silently, and for an unknown
    // name a warning is logged. The attachment is kept either way, and SkeletonGeometry::build()
    // skips those without a region.
    const AtlasRegion* findRegion(const std::string& path) {
        if (!atlas_) return nullptr;
        const AtlasRegion* region = atlas_->findRegion(path);
        if (!region)
            logWarning("Skeleton %s: atlas %s has no region '%s'", data_.name.c_str(), atlas_->sourceName().c_str(),
                       path.c_str());
        return region;
    }

    // Vertices of a mesh or bounding box with `vertexCount` vertices.
    void readVertices(const Value& map, VertexAttachment& att, int vertexCount, const std::string& what) {
        std::vector<float> v = floats(map, "vertices", what);
        if (vertexCount > SkeletonLimits::kMaxVertices)
            throw JsonError(what + ": more than " + std::to_string(SkeletonLimits::kMaxVertices) + " vertices");
        att.worldVerticesLength = vertexCount * 2;
        // The file has no flag for weights, so the length decides. Four plain vertices take 8
        // numbers. A weighted vertex needs at least one bone, hence at least 5 numbers, so four of
        // them take 20 or more and can't be mistaken for plain ones.
        if (v.size() == static_cast<size_t>(vertexCount) * 2) {
            for (float& f : v) f *= scale_;
            att.vertices = std::move(v);
            return;
        }
        // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
        size_t i = 0;
        // Bone numbers and coordinates go to separate lists. The input 2, 0, 10, 0, 0.5, 1, -10,
        // 0, 0.5 appends 2, 0, 1 to bones and 10, 0, 0.5, -10, 0, 0.5 to vertices, with x and y
        // scaled but not the weights.
        for (int n = 0; n < vertexCount; ++n) {
            if (i >= v.size()) throw JsonError(what + ": too few vertices");
            float countValue = v[i++];
            if (!(countValue >= 0 && countValue <= SkeletonLimits::kMaxBones)) throw JsonError(what + ": bad weighted vertices");
            int count = static_cast<int>(countValue);
            // Tests the vertex's whole run of bones at once, so the reads up to v[i + 3] in the
            // loop stay inside the list.
            if (i + static_cast<size_t>(count) * 4 > v.size()) throw JsonError(what + ": bad weighted vertices");
            att.bones.push_back(count);
            float weights = 0;
            for (int k = 0; k < count; ++k) {
                if (!(v[i] >= 0 && v[i] < static_cast<float>(data_.bones.size())))
                    throw JsonError(what + ": bone index out of range");
                int bone = static_cast<int>(v[i]);
                att.bones.push_back(bone);
                att.vertices.push_back(v[i + 1] * scale_);
                att.vertices.push_back(v[i + 2] * scale_);
                att.vertices.push_back(v[i + 3]);
                weights += v[i + 3];
                i += 4;
            }
            // Exports round weights to a few decimals; far off one means a
            // broken file, whose vertices would fly off.
            if (!(std::fabs(weights - 1) <= 0.01f))
            {
                char sum[32];
                std::snprintf(sum, sizeof sum, "%g", weights);
                throw JsonError(what + ": vertices: the weights of vertex " + std::to_string(n) + " add up to " + sum + ", not 1");
            }
        }
        // Numbers left over mean that the counts and the list disagree, even though each vertex
        // looked right by itself.
        if (i != v.size()) throw JsonError(what + ": vertex list has the wrong length");
    }

    std::unique_ptr<Attachment> readAttachment(const Value& map, const std::string& key, int slotIndex,
                                               const std::string& skinName) {
        // Three names fall back on one another: the key is what the skin files the attachment
        // under, the name defaults to the key, and a region's or mesh's path defaults to the name.
        // An entry "head" with neither field looks for the region "head".
        std::string name = string(map, "name", key);
        std::string type = string(map, "type", "region");
        std::string what = "attachment '" + key + "' of skin '" + skinName + "'";
        if (type == "region") {
            auto att = std::make_unique<RegionAttachment>(name);
            att->path = string(map, "path", name);
            att->x = number(map, "x", 0) * scale_;
            att->y = number(map, "y", 0) * scale_;
            att->scaleX = number(map, "scaleX", 1);
            att->scaleY = number(map, "scaleY", 1);
            att->rotation = number(map, "rotation", 0);
            att->width = number(map, "width", 32) * scale_;
            att->height = number(map, "height", 32) * scale_;
            att->color = color(string(map, "color", "FFFFFFFF"), what);
            att->region = findRegion(att->path);
            // Comes last, once the size, placement and region it may depend on have been set.
            att->updateGeometry();
            return att;
        }
        if (type == "mesh" || type == "linkedmesh") {
            auto att = std::make_unique<MeshAttachment>(name);
            att->path = string(map, "path", name);
            att->color = color(string(map, "color", "FFFFFFFF"), what);
            att->width = number(map, "width", 0) * scale_;
            att->height = number(map, "height", 0) * scale_;
            att->region = findRegion(att->path);
            if (type == "linkedmesh") {
                std::string parent = string(map, "parent", "");
                if (parent.empty()) throw JsonError(what + ": linked mesh without a parent");
                // The mesh is returned without vertices, uvs or triangles, which
                // resolveLinkedMeshes() fills in once all skins are read. A width or height of 0
                // is replaced then too.
                linked_.push_back({att.get(), slotIndex, string(map, "skin", ""), parent, what, boolean(map, "deform", true)});
                return att;
            }
            att->regionUVs = floats(map, "uvs", what);
            if (att->regionUVs.size() % 2 != 0) throw JsonError(what + ": odd number of uvs");
            // A mesh has no vertex count of its own in the file; it follows from the uvs, two
            // numbers for each vertex.
            int vertexCount = static_cast<int>(att->regionUVs.size() / 2);
            readVertices(map, *att, vertexCount, what);
            const Value& triangles = array(map, "triangles");
            checkCount(triangles.Size(), SkeletonLimits::kMaxNumbers, what + ", triangles");
            for (auto& t : triangles.GetArray()) {
                // Every index must name an existing vertex, because build() uses the triangles to
                // index the vertex arrays without another check.
                if (!t.IsInt() || t.GetInt() < 0 || t.GetInt() >= vertexCount) throw JsonError(what + ": bad triangle index");
                att->triangles.push_back(static_cast<unsigned short>(t.GetInt()));
            }
            if (att->triangles.size() % 3 != 0) throw JsonError(what + ": triangle list is not a multiple of 3");
            // The file counts hull vertices and the field counts coordinates, so 4 becomes 8.
            att->hullLength = integer(map, "hull", 0) * 2;
            att->updateUVs();
            return att;
        }
        if (type == "boundingbox") {
            auto att = std::make_unique<BoundingBoxAttachment>(name);
            int vertexCount = integer(map, "vertexCount", 0);
            // A missing "vertexCount" reads as 0 and is refused here as well.
            if (vertexCount < 3) throw JsonError(what + ": a bounding box needs at least 3 vertices");
            readVertices(map, *att, vertexCount, what);
            return att;
        }
        if (type == "path") {
            auto att = std::make_unique<PathAttachment>(name);
            int vertexCount = integer(map, "vertexCount", 0);
            if (vertexCount < 3 || vertexCount % 3 != 0) throw JsonError(what + ": a path needs 3 vertices per point");
            readVertices(map, *att, vertexCount, what);
            att->closed = boolean(map, "closed", false);
            att->constantSpeed = boolean(map, "constantSpeed", true);
            att->lengths = floats(map, "lengths", what);
            for (float& l : att->lengths) l *= scale_;
            // A closed path has one more curve, from the last point back to the first: 12 vertices
            // make 4 points, so 4 curves when closed and 3 when open. The check above ensures at
            // least one point, so the subtraction can't go below zero.
            size_t curves = static_cast<size_t>(att->closed ? vertexCount / 3 : vertexCount / 3 - 1);
            if (att->lengths.size() != curves)
                throw JsonError(what + ": " + std::to_string(curves) + " curves but " + std::to_string(att->lengths.size()) + " lengths");
            att->color = color(string(map, "color", "FF7F00FF"), what);
            return att;
        }
        if (type == "point") {
            auto att = std::make_unique<PointAttachment>(name);
            att->x = number(map, "x", 0) * scale_;
            att->y = number(map, "y", 0) * scale_;
            att->rotation = number(map, "rotation", 0);
            att->color = color(string(map, "color", "F1F100FF"), what);
            return att;
        }
        if (type == "clipping") {
            auto att = std::make_unique<ClippingAttachment>(name);
            int vertexCount = integer(map, "vertexCount", 0);
            if (vertexCount < 3) throw JsonError(what + ": a clipping polygon needs at least 3 vertices");
            // Uses the same constant as startClipping(), which ignores larger polygons, so the
            // problem shows up at load time and not as clipping that silently fails to start.
            if (vertexCount > SkeletonGeometry::kMaxClipVertices)
                throw JsonError(what + ": a clipping polygon may have at most " +
                                std::to_string(SkeletonGeometry::kMaxClipVertices) + " vertices");
            readVertices(map, *att, vertexCount, what);
            std::string end = string(map, "end", "");
            if (!end.empty()) {
                // Slots are read before skins, so the end slot can be found wherever it stands in
                // the draw order. Without an "end" the field keeps its default.
                att->endSlot = data_.findSlotIndex(end);
                if (att->endSlot < 0) throw JsonError(what + ": end slot '" + end + "' not found");
            }
            att->color = color(string(map, "color", "CE3A3AFF"), what);
            return att;
        }
        // Each known type has returned by now, so a new one needs its own branch above.
        throw JsonError(what + ": unknown type '" + type + "'");
    }

    // Copies the parent's geometry into each linked mesh. It runs after the last skin is stored,
    // since a parent can be in any of them, under the same slot as the link.
    void resolveLinkedMeshes() {
        for (auto& l : linked_) {
            const Skin* skin = l.parentSkin.empty() ? data_.defaultSkin : data_.findSkin(l.parentSkin);
            if (!skin) throw JsonError(l.what + ": skin '" + l.parentSkin + "' not found");
            // The cast gives null both when nothing is filed under that name and when the
            // attachment there isn't a mesh, so one test covers the two.
            auto parent = dynamic_cast<const MeshAttachment*>(skin->getAttachment(l.slotIndex, l.parent));
            if (!parent) throw JsonError(l.what + ": parent mesh '" + l.parent + "' not found");
            MeshAttachment& m = *l.mesh;
            m.bones = parent->bones;
            m.vertices = parent->vertices;
            m.worldVerticesLength = parent->worldVerticesLength;
            m.regionUVs = parent->regionUVs;
            m.triangles = parent->triangles;
            m.hullLength = parent->hullLength;
            // 0 stands for "not given"; a size written for the linked mesh itself is kept.
            if (m.width == 0) m.width = parent->width;
            if (m.height == 0) m.height = parent->height;
            // Only meshes that follow the parent's deform get this pointer; with "deform" false it
            // keeps its default.
            if (l.followsDeform) m.deformParent = parent;
            // Needed again for each linked mesh: it shares the parent's regionUVs but may show a
            // different region of the atlas.
            m.updateUVs();
        }
        linked_.clear();
    }

    void readEvents(const Value& root) {
        const Value* events = object(root, "events");
        if (!events) return;
        checkCount(events->MemberCount(), SkeletonLimits::kMaxEvents, "events");
        for (auto& e : events->GetObject()) {
            if (!e.value.IsObject()) throw JsonError(std::string("event '") + e.name.GetString() + "' is not an object");
            auto ev = std::make_unique<EventData>();
            // In this section the name is the member's key, not a field inside it. The three
            // values are optional and default to 0, 0 and an empty string.
            ev->name = e.name.GetString();
            ev->intValue = integer(e.value, "int", 0);
            ev->floatValue = number(e.value, "float", 0);
            ev->stringValue = string(e.value, "string", "");
            data_.events.push_back(std::move(ev));
            data_.indexEvent(static_cast<int>(data_.events.size()) - 1);
        }
    }

    SkeletonData& data_;
    // May be null, in which case the attachments are read without regions.
    const Atlas* atlas_;
    float scale_;
    std::vector<LinkedMesh> linked_;
    int attachmentCount_ = 0;
};

}  // namespace

// Returns null on any failure, after logging the reason under sourceName. The atlas is optional,
// and the scale applies to distances throughout the skeleton.
std::shared_ptr<SkeletonData> SkeletonJson::readText(const std::string& json, const std::string& sourceName,
                                                     std::shared_ptr<const Atlas> atlas, float scale) {
    // Tested before parsing, so an oversized text costs no more than the string that already holds
    // it.
    if (json.size() > SkeletonLimits::kMaxFileBytes) {
        logError("Skeleton %s: %zu bytes is more than the %zu allowed", sourceName.c_str(), json.size(),
                 SkeletonLimits::kMaxFileBytes);
        return nullptr;
    }
    // Iterative: however deeply a damaged file nests, parsing uses no stack.
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    // A failed parse leaves no usable document, so this has to be settled before the Reader looks
    // at the root.
    if (doc.HasParseError()) {
        logError("Skeleton %s: JSON error at offset %zu: %s", sourceName.c_str(), doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = sourceName;
    // Copied and not moved, because atlas.get() is still needed for the Reader below.
    data->atlas = atlas;
    try {
        Reader(*data, atlas.get(), scale).read(doc);
    } catch (const std::exception& e) {
        logError("Skeleton %s: %s", sourceName.c_str(), e.what());
        return nullptr;
    }
    return data;
}

// Resolves the path first, so a missing file gets its own message, apart from the one for an empty
// or unreadable file.
std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path, std::shared_ptr<const Atlas> atlas,
                                                     float scale) {
    std::string full = FileUtils::instance().fullPathFor(path);
    if (full.empty()) {
        logError("Skeleton %s: file not found", path.c_str());
        return nullptr;
    }
    return readFoundFile(path, full, std::move(atlas), scale);
}

std::shared_ptr<SkeletonData> SkeletonJson::readFoundFile(const std::string& path, const std::string& full,
                                                          std::shared_ptr<const Atlas> atlas, float scale) {
    std::string text;
    bool read = FileUtils::instance().readText(full, text, FileKind::Skeleton);  // a failure is logged there
    if (!read || text.empty()) {
        if (read) logError("Skeleton %s: file is empty", path.c_str());
        return nullptr;
    }
    return readText(text, path, std::move(atlas), scale);
}

}  // namespace kiln
