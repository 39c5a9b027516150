// Every particle effect the game ships (Resources/Particles/*.plist) loads
// through kiln without a warning, finds a real picture (not the white-square
// fallback) and puts particles on screen once it runs. A re-saved effect with
// a renamed texture or a broken key shows up here rather than as a blank
// burst in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/particles/particle_system.h"
#include "kiln/platform/file_utils.h"
#include "kiln/render/image.h"
#include "log_capture.h"

using namespace kiln;
using particles_test::LogCapture;

namespace {

namespace fs = std::filesystem;

// Asset lookups as the game makes them ("Particles/<name>.plist"), from the
// source tree's Resources folder; the search paths go back afterwards.
class ShippedParticles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("BRINDLEBAKE_SOURCE");
        if (!source) GTEST_SKIP() << "BRINDLEBAKE_SOURCE is not set (CTest sets it)";
        resources_ = fs::path(source) / "Resources";
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({resources_.string()});
        ParticleEmitter::setNextSeed(1);
    }
    void TearDown() override {
        if (!resources_.empty()) FileUtils::instance().setSearchPaths(saved_);
        AutoreleasePool::instance().drain();
    }
    fs::path resources_;
    std::vector<std::string> saved_;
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
