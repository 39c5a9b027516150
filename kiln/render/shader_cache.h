#pragma once
// Programs by name, and the default program every node draws with unless
// given another (built in: the engine's drawing relies on what it does).
#include <map>
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/shader_program.h"

namespace kiln {

class ShaderCache {
public:
    static constexpr const char* kDefaultName = "kiln_default";

    static ShaderCache& instance();
    // The default program's vertex shader (position, colour, texture coordinate,
    // u_mvp), for programs that only change the fragment stage.
    static const char* builtinVertexSource();
    // Its fragment shader: the texel times the vertex colour.
    static const char* builtinFragmentSource();

    // The textured, coloured program every node uses unless given another.
    ShaderProgram* getDefaultProgram() { return default_ ? default_.get() : loadDefaultProgram(); }
    // The default program's drawing for a quad sent as one triangle twice its
    // size: the texel times the colour where the quad is, nothing outside it
    // (the renderer's way with specks on a software rasteriser). Null while
    // another program is put in the default's place: then no quad is sent so.
    ShaderProgram* getSingleTriangleQuadProgram();
    // The default program for white vertices: the texel alone (the software
    // driver's code is cheaper without the colour). Null under the same
    // conditions as the single-triangle program.
    ShaderProgram* getPlainPictureProgram();

    void addProgram(const std::string& name, ShaderProgram* program);
    ShaderProgram* getProgram(const std::string& name) const;
    // Cached by `name`; built from the two asset files the first time. Null on failure (logged).
    ShaderProgram* loadProgram(const std::string& name, const std::string& vshPath, const std::string& fshPath);
    void removeProgram(const std::string& name);
    // Built programs kept for reuse by one user at a time (a program that
    // holds its user's own uniforms, such as a canvas, cannot be shared):
    // building one costs the software driver milliseconds. Null when none is
    // kept under `name`; give one back when its user is done with it.
    ShaderProgram* takeSpare(const std::string& name);
    void giveBackSpare(const std::string& name, ShaderProgram* program);
    // Drops every program (GL context going away).
    void removeAllPrograms();

private:
    ShaderProgram* loadDefaultProgram();

    std::map<std::string, RefPtr<ShaderProgram>> programs_;
    std::multimap<std::string, RefPtr<ShaderProgram>> spares_;
    // The default program without a look-up by name (asked for once per quad).
    RefPtr<ShaderProgram> default_;
    bool defaultIsPlain_ = false;
    // Programs of the default's drawing for special cases, built on first use.
    struct DefaultsOwn {
        RefPtr<ShaderProgram> program;
        bool failed = false;
    };
    ShaderProgram* getDefaultsOwnDrawing(DefaultsOwn& slot, const char* vsh, const char* fsh, const char* name);
    DefaultsOwn singleTriangle_;
    DefaultsOwn plainPicture_;
};

}  // namespace kiln
