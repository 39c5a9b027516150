// ParticleSystem as a node: files and fixtures, auto-remove, position types,
// texture lookup and the quads it hands the renderer. No GL context here:
// pictures are decoded on the CPU, textures are only made once a renderer exists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/particles/particle_system.h"
#include "kiln/particles/texture_data.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/image.h"
#include "kiln/log_capture.h"
#include "encoded_data.h"
#include "plist_text.h"

using namespace kiln;
using kiln_test::LogCapture;
using particles_test::base64;
using particles_test::deflateWith;
using particles_test::PlistText;

namespace {

const float kDt = 0.125f;

std::string fixtures() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures/";
}

std::string tempDir() { return particles_test::tempFolder("kiln_particles_system_test"); }

std::string writeTemp(const std::string& name, const std::string& text) {
    return particles_test::writeTempFile("kiln_particles_system_test", name, text);
}

// Steps the Director with a fixed dt over a running scene; cleans up after.
class ParticleScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().useSteppedClock(kDt);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_.get());
        ParticleEmitter::setNextSeed(1);
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::instance().drain();
    }
    RefPtr<Scene> scene_;
};

// For tests without a scene: what they made is released at the end.
class ParticleFiles : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

// One still particle, emitted on the first update, living long.
ParticleConfig stillParticle(PositionType type) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 100;
    c.emissionRate = 1 / kDt;
    c.startSize = 10;
    c.positionType = type;
    return c;
}

}  // namespace

// The burst fixture: 0.5 s of 16/s with 1 s lives. The last particles come on
// the 4th frame and die on the 12th, and that frame the system leaves its parent.
TEST_F(ParticleScene, AutoRemoveLeavesTheParentOnTheFrameTheLastParticleDies) {
    Node* holder = Node::create();
    scene_->addChild(holder);
    RefPtr<ParticleSystem> kept = ParticleSystem::create(fixtures() + "burst.plist");
    ParticleSystem* removed = ParticleSystem::create(fixtures() + "burst.plist");
    ASSERT_TRUE(kept->isLoaded());
    removed->setAutoRemoveOnFinish(true);
    holder->addChild(kept.get());
    holder->addChild(removed);
    for (int frame = 1; frame <= 11; ++frame) {
        Director::instance().step();
        ASSERT_EQ(holder->getChildrenCount(), 2u) << "frame " << frame;
    }
    EXPECT_EQ(kept->getParticleCount(), 2);
    EXPECT_FALSE(kept->isActive());
    Director::instance().step();
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren()[0], kept.get());
    EXPECT_TRUE(kept->isFinished());
    // Without auto-remove a finished system stays, and resetSystem starts it again.
    Director::instance().step();
    EXPECT_EQ(kept->getParent(), holder);
    kept->resetSystem();
    Director::instance().step();
    EXPECT_EQ(kept->getParticleCount(), 2);
}

TEST_F(ParticleScene, UpdatesOnlyWhileInARunningScene) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(fixtures() + "burst.plist");
    Director::instance().step();
    EXPECT_EQ(system->getParticleCount(), 0);
    scene_->addChild(system.get());
    Director::instance().step();
    EXPECT_EQ(system->getParticleCount(), 2);
    system->removeFromParent();
    system->stopSystem();
    Director::instance().step();
    EXPECT_EQ(system->getParticleCount(), 2);  // not updated while out of the scene
    scene_->addChild(system.get());  // back in: scheduled again
    for (int i = 0; i < 8; ++i) Director::instance().step();
    EXPECT_EQ(system->getParticleCount(), 0);
}

// Emit one particle, then move the emitter inside its parent and move the
// parent: free particles stay in the world, relative ones follow the parent,
// grouped ones follow the emitter.
TEST_F(ParticleScene, PositionTypeDecidesWhatMovingDoesToLiveParticles) {
    struct Case { PositionType type; Vec2 expected; };
    const Case cases[] = {
        {PositionType::Free, {110, 100}},
        {PositionType::Relative, {210, 100}},
        {PositionType::Grouped, {250, 100}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        scene_->addChild(parent);
        ParticleSystem* system = ParticleSystem::createWithConfig(stillParticle(c.type));
        system->setPosition(10, 0);
        parent->addChild(system);
        Director::instance().step();
        ASSERT_EQ(system->getParticleCount(), 1);
        EXPECT_EQ(system->particleCentre(0, system->getNodeToWorldTransform()), Vec2(110, 100));
        system->setPosition(50, 0);
        parent->setPosition(200, 100);
        Director::instance().step();
        Vec2 centre = system->particleCentre(0, system->getNodeToWorldTransform());
        EXPECT_NEAR(centre.x, c.expected.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(centre.y, c.expected.y, 1e-3) << static_cast<int>(c.type);
        parent->removeFromParent();
    }
}

// Quads are centred on the particle, sized by it, spun clockwise, coloured
// premultiplied by the particle's alpha, v = 0 at the top of the picture.
TEST_F(ParticleScene, QuadsAreSizedSpunAndPremultiplied) {
    ParticleConfig c = stillParticle(PositionType::Grouped);
    c.startColor = c.finishColor = {1, 0.5f, 0, 0.5f};
    c.rotationStart = c.rotationEnd = 90;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(40, 30);
    scene_->addChild(system);
    Director::instance().step();
    std::vector<Vertex> quad;
    system->buildQuads(system->getNodeToWorldTransform(), quad);
    ASSERT_EQ(quad.size(), 4u);
    // A quarter turn clockwise maps a corner offset (x, y) to (y, -x): the
    // bottom-left (-5, -5) goes to the top-left, the bottom-right (5, -5) to the bottom-left.
    const Vec2 expected[4] = {{35, 35}, {35, 25}, {45, 35}, {45, 25}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(quad[k].x, expected[k].x, 1e-4) << k;
        EXPECT_NEAR(quad[k].y, expected[k].y, 1e-4) << k;
        EXPECT_EQ(quad[k].color, Color4B(128, 64, 0, 128)) << k;
    }
    EXPECT_EQ(quad[0].v, 1);
    EXPECT_EQ(quad[2].v, 0);
    // The node's own scale applies to grouped particles.
    system->setScale(2);
    system->buildQuads(system->getNodeToWorldTransform(), quad);
    EXPECT_NEAR(quad[3].x - quad[0].x, 20, 1e-4);
    EXPECT_NEAR(quad[3].y - quad[0].y, -20, 1e-4);
}

TEST_F(ParticleFiles, TextureFileNextToThePlistThenAssetPathThenInlineData) {
    ParticleConfig c;
    ParticleTextureSource source;
    std::string error;

    c.textureFileName = "dot.png";
    ASSERT_TRUE(resolveParticleTexture(fixtures() + "burst.plist", c, source, &error)) << error;
    EXPECT_EQ(source.kind, ParticleTextureSource::Kind::File);
    EXPECT_EQ(source.path, fixtures() + "dot.png");

    // Not next to the plist: an asset path through the search paths.
    std::vector<std::string> saved = FileUtils::instance().searchPaths();
    FileUtils::instance().setSearchPaths({fixtures()});
    ASSERT_TRUE(resolveParticleTexture("Particles/effect.plist", c, source, &error)) << error;
    EXPECT_EQ(source.kind, ParticleTextureSource::Kind::File);
    EXPECT_EQ(source.path, "dot.png");
    FileUtils::instance().setSearchPaths(saved);

    c.textureFileName = "nowhere.png";
    ASSERT_TRUE(resolveParticleTexture(fixtures() + "burst.plist", c, source, &error)) << error;
    EXPECT_EQ(source.kind, ParticleTextureSource::Kind::White);
}

// The fixtures carry a 2x2 PNG inline, gzip and zlib: red, green / blue, white at alpha 128.
TEST_F(ParticleFiles, InlineTextureDataDecodesToThePicture) {
    for (const char* name : {"embedded.plist", "embedded_zlib.plist"}) {
        LogCapture log;
        RefPtr<ParticleSystem> system = ParticleSystem::create(fixtures() + name);
        EXPECT_TRUE(system->isLoaded()) << name;
        EXPECT_TRUE(log.lines.empty()) << name << ": " << (log.lines.empty() ? "" : log.lines[0]);
        const ParticleTextureSource& source = system->getTextureSource();
        ASSERT_EQ(source.kind, ParticleTextureSource::Kind::Inline) << name;
        ASSERT_TRUE(source.image);
        const Image& image = *source.image;
        ASSERT_EQ(image.getWidth(), 2);
        ASSERT_EQ(image.getHeight(), 2);
        EXPECT_EQ(image.getPixel(0, 0), Color4B(255, 0, 0, 255)) << name;
        EXPECT_EQ(image.getPixel(1, 0), Color4B(0, 255, 0, 255)) << name;
        EXPECT_EQ(image.getPixel(0, 1), Color4B(0, 0, 255, 255)) << name;
        EXPECT_EQ(image.getPixel(1, 1), Color4B(255, 255, 255, 128)) << name;
    }
}

TEST_F(ParticleFiles, InlineTextureDataMadeHereRoundTrips) {
    const uint8_t pixels[] = {10, 20, 30, 255, 200, 100, 50, 0};
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(pixels, 2, 1, true, png, error)) << error;
    std::string path = writeTemp("roundtrip.plist", PlistText().string("textureImageData", base64(deflateWith(png))).str());
    RefPtr<ParticleSystem> system = ParticleSystem::create(path);
    ASSERT_EQ(system->getTextureSource().kind, ParticleTextureSource::Kind::Inline);
    EXPECT_EQ(system->getTextureSource().image->getPixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(system->getTextureSource().key, path + "#textureImageData");
}

// A bad file or bad inline picture: one log line naming the file and the
// problem, a system that emits nothing, and no crash.
TEST_F(ParticleScene, BadFilesGiveSilentSystems) {
    std::vector<uint8_t> notPng(64, 7);
    std::vector<uint8_t> gz = deflateWith(notPng);
    std::vector<uint8_t> cut(gz.begin(), gz.begin() + gz.size() / 2);
    struct Case { const char* name; std::string text; const char* expect; };
    const Case cases[] = {
        {"bad_xml.plist", "<plist><dict><key>maxParticles</key><real>3", "bad XML"},
        {"missing_key.plist", PlistText().remove("duration").str(), "missing key 'duration'"},
        {"bad_base64.plist", PlistText().string("textureImageData", "!!!!").str(), "bad base64"},
        {"bad_gzip.plist", PlistText().string("textureImageData", base64(cut)).str(), "truncated"},
        {"not_gzip.plist", PlistText().string("textureImageData", base64(notPng)).str(), "corrupt"},
        {"not_picture.plist", PlistText().string("textureImageData", base64(gz)).str(), "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        std::string path = writeTemp(c.name, c.text);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(path);
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isLoaded()) << c.name;
        scene_->addChild(system);
        for (int i = 0; i < 10; ++i) Director::instance().step();
        EXPECT_EQ(system->getParticleCount(), 0) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expect), std::string::npos) << c.name << ": " << log.lines[0];
        system->removeFromParent();
    }
    // A silent system told to remove itself goes at its first update.
    LogCapture quiet;
    RefPtr<ParticleSystem> missing = ParticleSystem::create(tempDir() + "no_such_file.plist");
    missing->setAutoRemoveOnFinish(true);
    scene_->addChild(missing.get());
    Director::instance().step();
    EXPECT_EQ(missing->getParent(), nullptr);
}

TEST_F(ParticleFiles, MissingPictureMeansWhiteSquaresLoggedOncePerFile) {
    static int run = 0;  // a new file each run: the warning is once per file per process
    std::string path = writeTemp("no_picture_" + std::to_string(run++) + ".plist",
                                 PlistText().string("textureFileName", "gone.png").str());
    LogCapture log;
    RefPtr<ParticleSystem> first = ParticleSystem::create(path);
    RefPtr<ParticleSystem> second = ParticleSystem::create(path);
    EXPECT_TRUE(first->isLoaded());
    EXPECT_EQ(first->getTextureSource().kind, ParticleTextureSource::Kind::White);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos);
    EXPECT_NE(log.lines[0].find("gone.png"), std::string::npos);
}

TEST_F(ParticleFiles, FileBlendPairsBecomePremultipliedPairs) {
    struct Case { BlendFunc file; BlendFunc used; };
    const Case cases[] = {
        {{0x0302, 0x0303}, {1, 0x0303}},  // normal alpha
        {{0x0302, 1}, {1, 1}},            // additive
        {{1, 0x0303}, {1, 0x0303}},       // already premultiplied
        {{0x0306, 0}, {0x0306, 0}},       // DST_COLOR, ZERO: multiply, kept
    };
    for (const Case& c : cases) {
        std::string path = writeTemp("blend.plist", PlistText()
                                                        .real("blendFuncSource", c.file.src)
                                                        .real("blendFuncDestination", c.file.dst)
                                                        .str());
        LogCapture log;
        RefPtr<ParticleSystem> system = ParticleSystem::create(path);
        EXPECT_EQ(system->getBlendFunc(), c.used) << c.file.src << "," << c.file.dst;
        system->setBlendFunc(BlendFunc::additive());
        EXPECT_EQ(system->getBlendFunc(), BlendFunc::additive());  // set in code: as given
    }
}

TEST_F(ParticleFiles, TakesTheFilesSettings) {
    LogCapture log;
    RefPtr<ParticleSystem> system = ParticleSystem::create(fixtures() + "burst.plist");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(system->getTotalParticles(), 16);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 16);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_EQ(system->getPositionType(), PositionType::Free);
    EXPECT_EQ(system->getPosition(), Vec2(160, 240));  // sourcePosition is where it starts
    EXPECT_EQ(system->getTextureSource().kind, ParticleTextureSource::Kind::File);
    if (!Renderer::instance()) {
        EXPECT_EQ(system->getTexture(), nullptr);  // made once a renderer exists
    }
    system->setTotalParticles(4);
    system->setDuration(-1);
    system->setPositionType(PositionType::Grouped);
    EXPECT_EQ(system->getTotalParticles(), 4);
    EXPECT_EQ(system->getDuration(), -1);
    EXPECT_EQ(system->getPositionType(), PositionType::Grouped);
}
