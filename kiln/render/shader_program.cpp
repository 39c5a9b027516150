#include "kiln/render/shader_program.h"

#include <vector>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/gl.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/texture2d.h"

namespace kiln {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in this length, so 1 already means an empty log.
    if (length <= 1) return "(no message)";
    // The extra zeroed byte keeps the text terminated however much the driver writes.
    std::vector<char> text(static_cast<size_t>(length) + 1, 0);
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Returns a shader the caller must delete, or 0 once the failure is logged and nothing is left to
// free.
GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    if (!shader) {
        logError("ShaderProgram '%s': cannot create a shader (no GL context?)", name.c_str());
        return 0;
    }
    const char* text = source.c_str();
    // With no length array GL reads up to the first zero byte, so a zero inside a file's bytes
    // would end its source there.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError("ShaderProgram '%s': %s shader does not compile: %s", name.c_str(),
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram* ShaderProgram::createWithFiles(const std::string& vshPath, const std::string& fshPath) {
    FileUtils& files = FileUtils::instance();
    std::vector<uint8_t> vsh, fsh;
    // A file that cannot be read is logged by the read, once.
    if (!files.readBytes(vshPath, vsh, FileKind::Shader) || !files.readBytes(fshPath, fsh, FileKind::Shader))
        return nullptr;
    return createWithSources(std::string(vsh.begin(), vsh.end()), std::string(fsh.begin(), fsh.end()),
                             vshPath + " + " + fshPath);
}

ShaderProgram* ShaderProgram::createWithSources(const std::string& vsh, const std::string& fsh,
                                                const std::string& name) {
    auto* program = new ShaderProgram();
    if (!program->initWithSources(vsh, fsh, name)) {
        // Nothing was linked, so program_ is still 0 here and the destructor makes no GL call.
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

ShaderProgram::~ShaderProgram() {
    if (!program_) return;
    if (bound_ == program_) bound_ = 0;
    glDeleteProgram(program_);
}

bool ShaderProgram::initWithSources(const std::string& vsh, const std::string& fsh, const std::string& name) {
    name_ = name;
    GLuint vs = compile(GL_VERTEX_SHADER, vsh, name);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fsh, name);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("ShaderProgram '%s': does not link: %s", name.c_str(), infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    if (program_) {
        if (bound_ == program_) bound_ = 0;
        glDeleteProgram(program_);
    }
    program_ = program;
    mvpSerial_ = 0;
    mvpLocation_ = glGetUniformLocation(program, "u_mvp");
    textureLocation_ = glGetUniformLocation(program, "u_texture");
    glUseProgram(program);
    bound_ = program;
    ++renderCounts().programBinds;
    if (textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
    // Locations of values set before linking (re-init) are looked up again, and sent again.
    for (auto& entry : values_) {
        entry.second.location = glGetUniformLocation(program, entry.first.c_str());
        entry.second.sent = false;
    }
    return true;
}

int ShaderProgram::getUniformLocation(const std::string& name) const {
    return program_ ? glGetUniformLocation(program_, name.c_str()) : -1;
}

// Finds or creates the entry for a name. An unknown name is stored too, with location -1, which is
// why its warning appears once. Before linking there is no warning, and initWithSources fills in
// the location later. The pointer stays good while other names are added, because std::map does
// not move its elements.
ShaderProgram::Value* ShaderProgram::valueFor(const std::string& name) {
    auto it = values_.find(name);
    if (it != values_.end()) return &it->second;
    Value& v = values_[name];
    v.location = getUniformLocation(name);
    if (v.location < 0 && program_)
        logWarning("ShaderProgram '%s': no active uniform named '%s'", name_.c_str(), name.c_str());
    return &v;
}

void ShaderProgram::setUniformFloat(const std::string& name, float value) {
    Value* v = valueFor(name);
    v->kind = 1;
    v->sent = false;
    v->f[0] = value;
}

void ShaderProgram::setUniformVec2(const std::string& name, Vec2 value) {
    Value* v = valueFor(name);
    v->kind = 2;
    v->sent = false;
    v->f[0] = value.x;
    v->f[1] = value.y;
}

void ShaderProgram::setUniformVec3(const std::string& name, float x, float y, float z) {
    Value* v = valueFor(name);
    v->kind = 3;
    v->sent = false;
    v->f[0] = x;
    v->f[1] = y;
    v->f[2] = z;
}

void ShaderProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Value* v = valueFor(name);
    v->kind = 4;
    v->sent = false;
    v->f[0] = x;
    v->f[1] = y;
    v->f[2] = z;
    v->f[3] = w;
}

void ShaderProgram::setUniformInt(const std::string& name, int value) {
    Value* v = valueFor(name);
    v->kind = 5;
    v->sent = false;
    v->i = value;
}

void ShaderProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    Value* v = valueFor(name);
    if (v->kind != 6) {
        v->kind = 6;
        v->unit = nextUnit_++;
        v->sent = false;
    }
    v->texture = texture;
}

void ShaderProgram::use(const float mvp[16], uint64_t mvpSerial) {
    if (!program_) return;
    if (bound_ != program_) {
        glUseProgram(program_);
        bound_ = program_;
        ++renderCounts().programBinds;
    }
    if (mvpLocation_ >= 0 && mvpSerial != mvpSerial_) {
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
        mvpSerial_ = mvpSerial;
    }
    bool boundExtra = false;
    for (auto& entry : values_) {
        Value& v = entry.second;
        if (v.location < 0) continue;
        if (v.kind == 6) {
            // Units are shared by every program: bound again each time.
            if (!v.sent) glUniform1i(v.location, v.unit);
            glActiveTexture(GL_TEXTURE0 + v.unit);
            glBindTexture(GL_TEXTURE_2D, v.texture ? v.texture->getName() : 0);
            // Sampled as it says, whatever a texel-exact draw of it last left.
            if (v.texture) v.texture->sampleBoundAs(v.texture->isAntiAlias());
            boundExtra = true;
            v.sent = true;
            continue;
        }
        if (v.sent) continue;
        switch (v.kind) {
            case 1: glUniform1f(v.location, v.f[0]); break;
            case 2: glUniform2f(v.location, v.f[0], v.f[1]); break;
            case 3: glUniform3f(v.location, v.f[0], v.f[1], v.f[2]); break;
            case 4: glUniform4f(v.location, v.f[0], v.f[1], v.f[2], v.f[3]); break;
            case 5: glUniform1i(v.location, v.i); break;
            default: break;
        }
        v.sent = true;
    }
    if (boundExtra) glActiveTexture(GL_TEXTURE0);
}

}  // namespace kiln
