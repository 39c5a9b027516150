// Every particle effect the game ships (Resources/Particles/*.plist) loads
// through kiln without a warning, finds a real picture (not the white-square
// fallback) and puts particles on screen once it runs. A re-saved effect with
// a renamed texture or a broken key shows up here rather than as a blank
// burst in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/particles/particle_system.h"
#include "kiln/render/image.h"
#include "kiln/log_capture.h"
#include "kiln/shipped_resources.h"

using namespace kiln;
using kiln_test::LogCapture;

namespace {

namespace fs = std::filesystem;

// "Particles/<name>.plist" from the source tree's Resources, on a fixed seed.
class ShippedParticles : public kiln_test::ShippedResourcesTest {
protected:
    void SetUp() override {
        ShippedResourcesTest::SetUp();
        ParticleEmitter::setNextSeed(1);
    }
    void TearDown() override {
        ShippedResourcesTest::TearDown();
        AutoreleasePool::instance().drain();
    }
};

TEST_F(ShippedParticles, EveryEffectLoadsWithItsPictureAndEmits) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(resources_ / "Particles"))
        if (entry.path().extension() == ".plist") files.push_back("Particles/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no effects under " << resources_ / "Particles";

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LogCapture log;
        RefPtr<ParticleSystem> system(ParticleSystem::create(file));
        EXPECT_TRUE(system->isLoaded());
        for (const std::string& line : log.lines) ADD_FAILURE() << line;

        const ParticleTextureSource& source = system->getTextureSource();
        EXPECT_NE(source.kind, ParticleTextureSource::Kind::White);
        if (source.kind == ParticleTextureSource::Kind::File) {
            RefPtr<Image> picture(Image::createWithFile(source.path));
            EXPECT_TRUE(picture) << source.path;
        }

        // A running effect has particles out within a tenth of a second.
        EXPECT_GT(system->getTotalParticles(), 0);
        EXPECT_GT(system->getEmissionRate(), 0);
        system->resetSystem();
        for (int i = 0; i < 6 && system->getParticleCount() == 0; ++i) system->update(1.0f / 60);
        EXPECT_GT(system->getParticleCount(), 0);
    }
}

}  // namespace
