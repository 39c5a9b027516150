/*
 * Plays a skeleton as a scene node and shares parsed files between nodes. Three process-wide
 * tables stand behind creation: finished skeleton data, atlases, and the keys of preloads still
 * running. They take no lock, so a preload parses on the worker into its own jobs and a completion
 * callback moves the results into the tables. Each node keeps its own pose and animation state
 * over the shared data; update() moves that pose forward, and draw() turns whatever pose is
 * current into triangle batches.
 */
#include "kiln/spine/skeleton_animation.h"

#include <set>
#include <tuple>

#include "kiln/base/log.h"
#include "kiln/core/background_task.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/texture2d.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton_json.h"

namespace kiln {
namespace {

using CacheKey = std::tuple<std::string, std::string, float>;

// Scale is part of the key and is compared exactly, so the same files at 1.0 and at 0.5 are two
// entries. Being a function-local static, the table is built on first use.
std::map<CacheKey, std::shared_ptr<const SkeletonData>>& dataCache() {
    static std::map<CacheKey, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<const Atlas>>& atlasCache() {
    static std::map<std::string, std::shared_ptr<const Atlas>> cache;
    return cache;
}

// What the preloads on their way will bring.
std::set<CacheKey>& pendingData() {
    static std::set<CacheKey> pending;
    return pending;
}

std::shared_ptr<const SkeletonData> sharedData(const std::string& json, const std::string& atlasFile, float scale) {
    CacheKey key{json, atlasFile, scale};
    auto& cache = dataCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    // The atlas is looked up apart from the skeleton, because several skeletons, or one skeleton
    // at several scales, can use it. It stays cached even when the skeleton itself then fails to
    // read.
    std::shared_ptr<const Atlas> atlas;
    auto at = atlasCache().find(atlasFile);
    if (at != atlasCache().end()) {
        atlas = at->second;
    } else {
        atlas = Atlas::loadFromFile(atlasFile);
        if (!atlas) return nullptr;
        atlasCache()[atlasFile] = atlas;
    }
    std::shared_ptr<const SkeletonData> data = SkeletonJson::readFile(json, atlas, scale);
    // A failure is not recorded, so the next request for the same key reads the files again.
    if (data) cache[key] = data;
    return data;
}

// Two-colour tint over premultiplied textures: texture white shows the
// vertex (light) colour, black the uniform dark colour, alpha as usual.
constexpr const char* kTwoColorName = "kiln_spine_two_color";
// With premultiplied texels, t.a - t.rgb is how far the texel is from white, and it is 0 where the
// texel is fully transparent, so the dark colour adds nothing there. For an opaque texel of 0.25,
// light 1 and dark 0.2, the result is 0.25 + 0.2 * 0.75 = 0.4. Multiplying by v_color.a makes the
// dark part fade along with the vertex.
constexpr const char* kTwoColorFsh = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_dark;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    gl_FragColor.rgb = v_color.rgb * t.rgb + u_dark.rgb * v_color.a * (t.a - t.rgb);
    gl_FragColor.a = t.a * v_color.a;
}
)";

ShaderProgram* twoColorProgram() {
    ShaderCache& cache = ShaderCache::instance();
    // Built once and then found by name. A failed build is not remembered, so the next call tries
    // again, and draw() meanwhile passes a null program, as it does for one-colour batches.
    if (ShaderProgram* p = cache.getProgram(kTwoColorName)) return p;
    ShaderProgram* p = ShaderProgram::createWithSources(ShaderCache::builtinVertexSource(), kTwoColorFsh, kTwoColorName);
    if (p) cache.addProgram(kTwoColorName, p);
    return p;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJson, const std::string& atlasFile,
                                                         float scale) {
    auto data = sharedData(skeletonJson, atlasFile, scale);
    return data ? createWithData(std::move(data)) : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    if (!data) return nullptr;
    return makeAutoreleased<SkeletonAnimation>(std::move(data));
}

void SkeletonAnimation::purgeDataCache() {
    // This drops just the tables' own references. A worker that is still running is not stopped:
    // if its callback does arrive, it finds its key gone from the pending set and still stores
    // what it read.
    dataCache().clear();
    atlasCache().clear();
    pendingData().clear();  // a preload torn down with the Director never arrives
}

bool SkeletonAnimation::hasData(const std::string& skeletonJson, const std::string& atlasFile, float scale) {
    return dataCache().count(CacheKey{skeletonJson, atlasFile, scale}) > 0;
}

void SkeletonAnimation::preloadData(const std::vector<Files>& files) {
    // Paths are found here; the worker touches nothing shared, only its jobs.
    struct Job {
        Files files;
        std::string jsonPath, atlasPath;
        std::shared_ptr<const Atlas> atlas;  // kept already, or read by the worker
        bool atlasIsNew = false;
        std::shared_ptr<const SkeletonData> data;
    };
    // Both lambdas hold this pointer, so the jobs outlive this call and carry the results from the
    // worker to the callback.
    auto jobs = std::make_shared<std::vector<Job>>();
    FileUtils& found = FileUtils::instance();
    for (const Files& f : files) {
        CacheKey key{f.json, f.atlas, f.scale};
        // insert() reports false for a key already pending, which also drops a pair listed twice
        // in one call. The cache is asked first so that a cached key does not enter the pending
        // set, where no callback would take it out.
        if (dataCache().count(key) || !pendingData().insert(key).second) continue;
        Job job;
        job.files = f;
        job.jsonPath = found.fullPathFor(f.json);
        job.atlasPath = found.fullPathFor(f.atlas);
        auto at = atlasCache().find(f.atlas);
        // The job's own reference keeps the atlas alive even if the cache is purged while the
        // worker runs.
        if (at != atlasCache().end()) job.atlas = at->second;
        jobs->push_back(std::move(job));
    }
    if (jobs->empty()) return;
    BackgroundTask::start(
        [jobs] {
            for (Job& job : *jobs) {
                // A missing file is left to the screen that wants it, to say so.
                if (job.jsonPath.empty() || (!job.atlas && job.atlasPath.empty())) continue;
                if (!job.atlas) {
                    job.atlas = Atlas::loadFromFoundFile(job.files.atlas, job.atlasPath);
                    job.atlasIsNew = job.atlas != nullptr;
                }
                if (!job.atlas) continue;
                job.data = SkeletonJson::readFoundFile(job.files.json, job.jsonPath, job.atlas, job.files.scale);
            }
            return true;
        },
        [jobs](bool) {
            for (Job& job : *jobs) {
                CacheKey key{job.files.json, job.files.atlas, job.files.scale};
                // Erased whether or not the read worked; otherwise a failed file could not be
                // preloaded again until a purge.
                pendingData().erase(key);
                // emplace() leaves an existing entry alone, so when two jobs have each read the
                // same new atlas, the first one stays in the table.
                if (job.atlasIsNew) atlasCache().emplace(job.files.atlas, job.atlas);
                // One read meanwhile by a screen that could not wait is the one kept.
                if (job.data) dataCache().emplace(key, job.data);
            }
        },
        kPreloadFrames);
}

// data_ is declared before skeleton_ and state_ and so is initialised first, which both of them
// rely on. A null argument becomes empty data, so getSkeletonData() has something to refer to.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<SkeletonData>()),
      skeleton_(std::make_unique<Skeleton>(data_)),
      state_(std::make_unique<AnimationState>(data_)) {
    scheduleUpdate();
}

SkeletonAnimation::~SkeletonAnimation() = default;

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return state_->setAnimation(trackIndex, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return state_->addAnimation(trackIndex, name, loop, delay);
}

bool SkeletonAnimation::getBonePosition(const std::string& boneName, Vec2& out) const {
    // This reads the transform left by the last updateWorldTransform(), so a pose changed by hand
    // needs that call first. `out` is left untouched when the bone is not found.
    const Bone* bone = skeleton_->findBone(boneName);
    if (!bone) return false;
    out = bone->getWorldPosition();
    return true;
}

Rect SkeletonAnimation::getSkeletonBoundingBox() {
    // The identity transform keeps the result in node space. geometry_ is the buffer draw() uses
    // too; draw() builds it anew with its own transform and tint, so overwriting it here does not
    // affect the picture.
    geometry_.build(*skeleton_, AffineTransform::identity(), Color4F(1, 1, 1, 1));
    return geometry_.bounds();
}

void SkeletonAnimation::update(float dt) {
    // The order matters: time advances, the state writes its values into the skeleton, and the
    // world transforms are worked out from those. With the last two swapped, bones would be drawn
    // one update behind.
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

// A page's image is requested at most once per node, with both outcomes remembered. Without
// missingPages_, a page that fails to load would be requested, and logged, on every draw.
Texture2D* SkeletonAnimation::textureFor(const AtlasPage* page) {
    if (!page) return nullptr;
    auto it = textures_.find(page);
    if (it != textures_.end()) return it->second.get();
    if (missingPages_.count(page)) return nullptr;
    Texture2D* texture = TextureCache::instance().addImage(page->imagePath);
    if (!texture) {
        // The cache has logged the path; draw the rest without this page.
        missingPages_[page] = true;
        return nullptr;
    }
    if (page->magFilter == AtlasFilter::Nearest) texture->setAliasTexParameters();
    textures_[page] = texture;
    return texture;
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer) return;
    const Color3B& c = getDisplayedColor();
    Color4F tint(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
    // Built on each draw, since the pose, the world transform or the tint may have changed. The
    // references taken below point into geometry_ and hold until its next build.
    geometry_.build(*skeleton_, world, tint);
    const auto& vertices = geometry_.vertices();
    const auto& indices = geometry_.indices();
    for (const SkeletonGeometry::Batch& b : geometry_.batches()) {
        Texture2D* texture = textureFor(b.page);
        if (!texture) continue;
        ShaderProgram* program = nullptr;
        if (b.twoColor && (program = twoColorProgram())) {
            // The dark colour is a uniform: send what is batched before
            // changing it, and this batch before the next change.
            renderer->flush();
            program->setUniformVec4("u_dark", b.dark);
        }
        renderer->drawTriangles(texture, program, blendFuncFor(b.blend), &vertices[b.firstVertex], b.vertexCount,
                                &indices[b.firstIndex], b.indexCount);
        if (program) renderer->flush();
    }
}

}  // namespace kiln
