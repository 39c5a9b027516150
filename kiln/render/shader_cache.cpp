#include "kiln/render/shader_cache.h"

#include <iterator>
#include <string>

#include "kiln/base/log.h"

namespace kiln {

namespace {

// The default program, the one copy of it: the texel (premultiplied) times
// the vertex colour, positions in design points through u_mvp. The
// shortcuts below are built from it, so they draw what it draws.
const char* kBuiltinVsh = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kBuiltinFsh = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A quad a few pixels across drawn as one triangle with corners at its
// bottom-left, twice along its bottom edge and twice up its left edge. The
// renderer sends four texture coordinates here: u, v, and the corner (s, t)
// in edge lengths from the bottom-left (0 or 2 at the triangle's corners), so
// the quad itself is where both are under 1. u and v go on past the quad's
// own in the same measure, and are not looked at there.
const char* kSingleTriangleVsh = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec4 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec4 v_texCorner;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCorner = a_texCoord;
}
)";

const char* kSingleTriangleFsh = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying lowp vec4 v_color;
varying mediump vec4 v_texCorner;
uniform sampler2D u_texture;
void main() {
    if (max(v_texCorner.z, v_texCorner.w) >= 1.0) discard;
    gl_FragColor = texture2D(u_texture, v_texCorner.xy) * v_color;
}
)";

// The default program's drawing where every vertex is white: the texel as it is.
const char* kPlainPictureFsh = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

const char* ShaderCache::builtinVertexSource() { return kBuiltinVsh; }

const char* ShaderCache::builtinFragmentSource() { return kBuiltinFsh; }

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

ShaderProgram* ShaderCache::loadDefaultProgram() {
    ShaderProgram* program = ShaderProgram::createWithSources(kBuiltinVsh, kBuiltinFsh, "default");
    if (program) {
        addProgram(kDefaultName, program);
        defaultIsPlain_ = true;
    }
    return program;
}

ShaderProgram* ShaderCache::getDefaultsOwnDrawing(DefaultsOwn& slot, const char* vsh, const char* fsh,
                                                  const char* name) {
    if (!getDefaultProgram() || !defaultIsPlain_) return nullptr;
    if (slot.program || slot.failed) return slot.program.get();
    slot.program = ShaderProgram::createWithSources(vsh, fsh, name);
    // Without it the default program draws that too, as everything else.
    slot.failed = !slot.program;
    return slot.program.get();
}

ShaderProgram* ShaderCache::getSingleTriangleQuadProgram() {
    return getDefaultsOwnDrawing(singleTriangle_, kSingleTriangleVsh, kSingleTriangleFsh, "single-triangle quad");
}

ShaderProgram* ShaderCache::getPlainPictureProgram() {
    return getDefaultsOwnDrawing(plainPicture_, kBuiltinVsh, kPlainPictureFsh, "plain picture");
}

void ShaderCache::addProgram(const std::string& name, ShaderProgram* program) {
    if (name == kDefaultName) {
        // Anyone's program in the default's place: no longer known to be the plain one.
        default_ = program;
        defaultIsPlain_ = false;
    }
    if (!program) {
        programs_.erase(name);
        return;
    }
    programs_[name] = program;
}

ShaderProgram* ShaderCache::getProgram(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second.get();
}

ShaderProgram* ShaderCache::loadProgram(const std::string& name, const std::string& vshPath,
                                        const std::string& fshPath) {
    if (ShaderProgram* p = getProgram(name)) return p;
    ShaderProgram* program = ShaderProgram::createWithFiles(vshPath, fshPath);
    if (program) addProgram(name, program);
    return program;
}

void ShaderCache::removeProgram(const std::string& name) {
    if (name == kDefaultName) {
        default_ = nullptr;
        defaultIsPlain_ = false;
    }
    programs_.erase(name);
}

ShaderProgram* ShaderCache::takeSpare(const std::string& name) {
    // The one given back last (equal keys keep their order of insertion).
    auto range = spares_.equal_range(name);
    if (range.first == range.second) return nullptr;
    auto it = std::prev(range.second);
    // Handed out like a new one: autoreleased, for the taker to retain.
    ShaderProgram* program = it->second.get();
    program->retain();
    program->autorelease();
    spares_.erase(it);
    return program;
}

void ShaderCache::giveBackSpare(const std::string& name, ShaderProgram* program) {
    if (program) spares_.emplace(name, program);
}

void ShaderCache::removeAllPrograms() {
    programs_.clear();
    spares_.clear();
    default_ = nullptr;
    defaultIsPlain_ = false;
    singleTriangle_ = DefaultsOwn();
    plainPicture_ = DefaultsOwn();
}

}  // namespace kiln
