#include "kiln/render/shader_cache.h"

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {

namespace {

// Same code as Resources/Shaders/kiln_default.*, for runs without the assets.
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

}  // namespace

const char* ShaderCache::builtinVertexSource() { return kBuiltinVsh; }

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

ShaderProgram* ShaderCache::getDefaultProgram() {
    if (ShaderProgram* p = getProgram(kDefaultName)) return p;
    FileUtils& files = FileUtils::instance();
    ShaderProgram* program = nullptr;
    if (files.isFileExist(kDefaultVsh) && files.isFileExist(kDefaultFsh)) {
        program = ShaderProgram::createWithFiles(kDefaultVsh, kDefaultFsh);
        if (!program) logWarning("ShaderCache: '%s' failed, using the built-in default program", kDefaultVsh);
    }
    if (!program) program = ShaderProgram::createWithSources(kBuiltinVsh, kBuiltinFsh, "built-in default");
    if (program) addProgram(kDefaultName, program);
    return program;
}

void ShaderCache::addProgram(const std::string& name, ShaderProgram* program) {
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

void ShaderCache::removeProgram(const std::string& name) { programs_.erase(name); }

void ShaderCache::removeAllPrograms() { programs_.clear(); }

}  // namespace kiln
