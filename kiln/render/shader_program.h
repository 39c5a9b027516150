#pragma once
// A linked GLSL ES program. Every program gets the standard attribute slots
// (a_position 0, a_color 1, a_texCoord 2); the renderer sets u_mvp and binds
// the node's texture to u_texture (unit 0). Further uniforms are kept by name
// and applied each time the program is used, so they may be set at any time.
#include <cstdint>
#include <map>
#include <string>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"

namespace kiln {

class Texture2D;

class ShaderProgram : public Ref {
public:
    static constexpr int kAttribPosition = 0;
    static constexpr int kAttribColor = 1;
    static constexpr int kAttribTexCoord = 2;

    // Autoreleased program from two asset files (through FileUtils), or null
    // when a file is missing or the code does not compile or link (the
    // compiler's message is logged with the file name).
    static ShaderProgram* createWithFiles(const std::string& vshPath, const std::string& fshPath);
    static ShaderProgram* createWithSources(const std::string& vsh, const std::string& fsh,
                                            const std::string& name = "<inline>");

    ShaderProgram() = default;
    ~ShaderProgram() override;

    bool initWithSources(const std::string& vsh, const std::string& fsh, const std::string& name = "<inline>");
    bool isLinked() const { return program_ != 0; }
    unsigned getProgram() const { return program_; }
    const std::string& getName() const { return name_; }
    int getUniformLocation(const std::string& name) const;

    // Kept by name; a name the program does not use is ignored (logged once).
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, Vec2 value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& c) { setUniformVec4(name, c.r, c.g, c.b, c.a); }
    void setUniformInt(const std::string& name, int value);
    // An extra sampler ("u_texture1" ...) on its own texture unit (1, 2, ...); the program keeps a reference.
    void setUniformTexture(const std::string& name, Texture2D* texture);

    // Renderer side: binds the program unless it is bound already, uploads the
    // projection when `mvpSerial` differs from the one it last had (each new
    // projection gets a new serial) and the kept uniforms that changed since
    // they were last sent, and binds the extra textures.
    void use(const float mvp[16], uint64_t mvpSerial);
    // The program GL has bound, as far as the programs know (0: none, or unknown).
    static unsigned boundProgram() { return bound_; }
    // GL's program may have been changed by someone else: bind it on next use.
    static void forgetBound() { bound_ = 0; }

private:
    struct Value {
        int location = -1;
        int kind = 0;  // components for floats (1..4), 5 int, 6 texture
        float f[4] = {0, 0, 0, 0};
        int i = 0;
        RefPtr<Texture2D> texture;
        int unit = 0;
        bool sent = false;  // GL has this value
    };
    Value* valueFor(const std::string& name);

    unsigned program_ = 0;
    std::string name_;
    int mvpLocation_ = -1;
    int textureLocation_ = -1;
    int nextUnit_ = 1;
    std::map<std::string, Value> values_;
    uint64_t mvpSerial_ = 0;  // of the projection GL has for this program (0: none)
    static inline unsigned bound_ = 0;
};

}  // namespace kiln
