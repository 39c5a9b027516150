// Shader programs: an extra sampler on its own unit, uniforms by name, and
// what happens when the code does not compile.
#include "kiln/render/shader_program.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kiln/files/file_utils.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

// Shared by most programs here. It passes on the texture coordinate but not a_color, so the
// fragment shaders show their own sources without a tint.
const char* kVsh = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
void main() { gl_Position = u_mvp * a_position; v_texCoord = a_texCoord; }
)";

// Red from the sprite's own texture, green from the extra one, blue from a uniform.
const char* kTwoSamplersFsh = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform float u_blue;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).r, texture2D(u_texture1, v_texCoord).g, u_blue, 1.0);
}
)";

class ShaderTest : public RenderTest {};

// Covers the whole of an 8 x 8 canvas, so the pixel read at (4, 4) comes from the sprite.
Sprite* fullSprite(Color4B color) {
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, color));
    s->setAnchorPoint({0, 0});
    return s;
}

TEST_F(ShaderTest, ExtraSamplerReadsItsOwnTexture) {
    ShaderProgram* program = ShaderProgram::createWithSources(kVsh, kTwoSamplersFsh, "two samplers");
    ASSERT_NE(program, nullptr);
    // GLSL samplers start at unit 0. If this one stayed there it would read the sprite's red
    // texture, and green would come out as 0.
    program->setUniformTexture("u_texture1", solidTexture(8, 8, Color4B(0, 255, 0, 255)));
    program->setUniformFloat("u_blue", 0.5f);
    Sprite* s = fullSprite(Color4B(255, 0, 0, 255));
    s->setShaderProgram(program);
    // Red from the sprite, green from the extra texture, and 0.5 * 255, about 128, from the
    // uniform.
    EXPECT_TRUE(near(at(renderToImage(s, 8, 8), 4, 4), Color4B(255, 255, 128, 255)));

    // The extra texture can be a canvas that changes between frames.
    RenderTexture* canvas = RenderTexture::create(8, 8);
    canvas->clear(0, 0.5f, 0, 1);
    // Setting the same name again must replace the earlier texture; green falls from 255 to 128
    // while the other channels hold still.
    program->setUniformTexture("u_texture1", canvas->getTexture());
    EXPECT_TRUE(near(at(renderToImage(s, 8, 8), 4, 4), Color4B(255, 128, 128, 255)));
}

TEST_F(ShaderTest, ProgramsLoadFromFilesAndTheCacheKeepsThem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kiln_shader_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "two.vsh") << kVsh;
    std::ofstream(dir / "two.fsh") << kTwoSamplersFsh;
    ShaderCache& cache = ShaderCache::instance();
    ShaderProgram* p = cache.loadProgram("two", (dir / "two.vsh").string(), (dir / "two.fsh").string());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cache.getProgram("two"), p);
    // The name alone decides: a program already cached is returned, and these paths, which lead to
    // no file, are not needed.
    EXPECT_EQ(cache.loadProgram("two", "ignored.vsh", "ignored.fsh"), p);
    // GL answers -1 for a name that is not an active uniform.
    EXPECT_GE(p->getUniformLocation("u_texture1"), 0);
    // The cache outlives the test, so the entry is taken out again.
    cache.removeProgram("two");

    // One absent file is enough to fail, though the fragment shader exists.
    EXPECT_EQ(ShaderProgram::createWithFiles((dir / "missing.vsh").string(), (dir / "two.fsh").string()), nullptr);
    EXPECT_TRUE(logged("missing.vsh"));
    fs::remove_all(dir);
}

// `name` also becomes the program's name, so it must turn up in the log; `message` is the part of
// the log line that tells which stage failed.
struct BrokenCase {
    const char* name;
    const char* vsh;
    const char* fsh;
    const char* message;
};

TEST_F(ShaderTest, BrokenProgramsAreNullAndSpritesFallBackToTheDefault) {
    // In the last case each shader compiles alone; the clash of float and vec3 for v_x shows up
    // when the two are linked.
    const BrokenCase cases[] = {
        {"fragment syntax error", kVsh, "void main() { gl_FragColor = vec4(1.0 }", "fragment shader does not compile"},
        {"vertex syntax error", "void main() { gl_Position = ; }", kTwoSamplersFsh, "vertex shader does not compile"},
        {"varying mismatch at link", "attribute vec4 a_position; varying float v_x; void main() { v_x = 1.0; gl_Position = a_position; }",
         "precision mediump float; varying vec3 v_x; void main() { gl_FragColor = vec4(v_x, 1.0); }", "does not link"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        ShaderProgram* program = ShaderProgram::createWithSources(c.vsh, c.fsh, c.name);
        EXPECT_EQ(program, nullptr);
        // An assertion, as log_.back() below needs a log that is not empty.
        ASSERT_TRUE(logged(c.message)) << (log_.empty() ? "(nothing logged)" : log_.back());
        EXPECT_TRUE(logged(c.name));
        // The compiler's own words follow the colon.
        EXPECT_GT(log_.back().size(), log_.back().find(c.message) + std::string(c.message).size() + 3);

        Sprite* s = fullSprite(Color4B(0, 0, 255, 255));
        // Passes the null from the failed build on purpose: the sprite must still draw, in its
        // plain blue.
        s->setShaderProgram(program);
        EXPECT_EQ(at(renderToImage(s, 8, 8), 4, 4), Color4B(0, 0, 255, 255));
    }
    // A program object that was never built is not null, so the fallback has to look at its state
    // and not just at the pointer.
    ShaderProgram unlinked;
    Sprite* s = fullSprite(Color4B(0, 255, 0, 255));
    s->setShaderProgram(&unlinked);
    EXPECT_EQ(at(renderToImage(s, 8, 8), 4, 4), Color4B(0, 255, 0, 255));
    // Lets go of the program on the stack before it goes out of scope.
    s->setShaderProgram(nullptr);
}

TEST_F(ShaderTest, TheDefaultProgramIsBuiltInAndItsShortcutsWithIt) {
    // Whatever is on the search path: the engine's drawing relies on what it does.
    ShaderCache::instance().removeProgram(ShaderCache::kDefaultName);
    ShaderProgram* p = ShaderCache::instance().getDefaultProgram();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(at(renderToImage(fullSprite(Color4B(255, 0, 0, 255)), 8, 8), 4, 4), Color4B(255, 0, 0, 255));
    EXPECT_NE(ShaderCache::instance().getSingleTriangleQuadProgram(), nullptr);
    EXPECT_NE(ShaderCache::instance().getPlainPictureProgram(), nullptr);
}

// Whoever puts another program in the default's place gets it for small quads
// too: the renderer's own single-triangle copy of the plain one steps aside.
TEST_F(ShaderTest, SmallQuadsFollowADefaultProgramPutInPlace) {
    ShaderCache& cache = ShaderCache::instance();
    ShaderProgram* magenta = ShaderProgram::createWithSources(
        kVsh, "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }", "magenta");
    ASSERT_NE(magenta, nullptr);
    cache.addProgram(ShaderCache::kDefaultName, magenta);
    EXPECT_EQ(cache.getDefaultProgram(), magenta);
    // Null tells the renderer to draw small quads with the default program as ordinary ones.
    EXPECT_EQ(cache.getSingleTriangleQuadProgram(), nullptr);
    Sprite* small = Sprite::createWithTexture(solidTexture(2, 2, Color4B(0, 255, 0, 255)));
    small->setPosition(4, 4);
    // The texture is green, so magenta can come only from the replaced default; a small quad sent
    // through the plain single-triangle program would show green.
    EXPECT_EQ(at(renderToImage(small, 8, 8), 4, 4), Color4B(255, 0, 255, 255));
    // Takes the replacement out of the shared cache, which also lets the next request build the
    // usual default again.
    cache.removeProgram(ShaderCache::kDefaultName);
    EXPECT_NE(cache.getDefaultProgram(), magenta);
    EXPECT_NE(cache.getSingleTriangleQuadProgram(), nullptr) << "the built-in default is the plain one again";
    EXPECT_EQ(at(renderToImage(small, 8, 8), 4, 4), Color4B(0, 255, 0, 255));
}

}  // namespace
}  // namespace kiln::test
