// Reading particle files: the plist dict, the emitter settings taken from it,
// the inline texture data, and one clear log line for every kind of bad file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/particles/particle_config.h"
#include "kiln/particles/plist_dict.h"
#include "kiln/particles/texture_data.h"
#include "kiln/log_capture.h"
#include "encoded_data.h"
#include "plist_text.h"

using namespace kiln;
using kiln_test::LogCapture;
using particles_test::base64;
using particles_test::deflateWith;
using particles_test::PlistText;

namespace {

std::string writeTemp(const std::string& name, const std::string& text) {
    return particles_test::writeTempFile("kiln_particles_config_test", name, text);
}

}  // namespace

TEST(PlistDict, ReadsNumbersStringsAndBooleansAndSkipsNestedValues) {
    PlistDict d;
    std::string error;
    ASSERT_TRUE(d.parse("<plist><dict>"
                        "<key>a</key><real> 2.5 </real>"
                        "<key>b</key><integer>-3</integer>"
                        "<key>c</key><string>dot.png</string>"
                        "<key>d</key><true/>"
                        "<key>nested</key><dict><key>x</key><real>1</real></dict>"
                        "<key>list</key><array><real>1</real></array>"
                        "<key>e</key><string>7.25</string>"
                        "</dict></plist>",
                        &error))
        << error;
    EXPECT_EQ(d.number("a"), 2.5);
    EXPECT_EQ(d.number("b"), -3);
    EXPECT_EQ(d.string("c"), "dot.png");
    EXPECT_EQ(d.number("c", 9), 9);  // a name is not a number
    EXPECT_EQ(d.number("d"), 1);
    EXPECT_EQ(d.number("e"), 7.25);
    EXPECT_FALSE(d.has("nested"));
    EXPECT_FALSE(d.has("x"));  // inner keys do not leak to the top level
    EXPECT_EQ(d.number("missing", 4), 4);
}

TEST(ParticleConfig, TakesEditorKeysAndDerivesTheEmissionRate) {
    PlistText t;
    t.real("maxParticles", 50).real("particleLifespan", 2).real("duration", 0.5).real("emitterType", 1)
        .real("maxRadius", 100).real("minRadius", 10).real("rotatePerSecond", 90)
        .real("startColorRed", 0.25).real("finishColorAlpha", 0.5).real("finishParticleSize", -1)
        .real("radialAccelVariance", 3).real("tangentialAcceleration", -4)
        .real("blendFuncSource", 1).real("blendFuncDestination", 1).real("yCoordFlipped", -1)
        .real("positionType", 2).real("sourcePositionx", 160).real("sourcePositiony", 240)
        .string("textureFileName", "spark.png");
    PlistDict d;
    std::string error;
    ASSERT_TRUE(d.parse(t.str(), &error)) << error;
    ParticleConfig c;
    ASSERT_TRUE(particleConfigFromPlist(d, c, &error)) << error;
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.emissionRate, 25);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.positionType, PositionType::Grouped);
    EXPECT_FLOAT_EQ(c.maxRadius, 100);
    EXPECT_FLOAT_EQ(c.minRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.finishSize, ParticleConfig::kSizeSameAsStart);
    EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 3);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, -4);
    EXPECT_EQ(c.blend, (BlendFunc{1, 1}));
    EXPECT_TRUE(c.textureFlippedY);
    EXPECT_EQ(c.sourcePosition, Vec2(160, 240));
    EXPECT_EQ(c.textureFileName, "spark.png");
}

TEST(ParticleConfig, NegativeDurationMeansEndlessAndPositionTypeDefaultsToFree) {
    PlistDict d;
    ASSERT_TRUE(d.parse(PlistText().real("duration", -1).str(), nullptr));
    ParticleConfig c;
    ASSERT_TRUE(particleConfigFromPlist(d, c, nullptr));
    EXPECT_EQ(c.duration, ParticleConfig::kDurationInfinity);
    EXPECT_EQ(c.positionType, PositionType::Free);
    EXPECT_FALSE(c.textureFlippedY);
}

TEST(TextureData, Base64DecodesWithAndWithoutPaddingAndSkipsLineBreaks) {
    struct Case { const char* text; std::string bytes; };
    const Case cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"TWE", "Ma"},
        {"TWFu\nTWFu\r\n  TQ", "ManManM"},
        {"+/8=", "\xfb\xff"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(base64Decode(c.text, out, &error)) << c.text << ": " << error;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
}

TEST(TextureData, InflatesGzipAndZlibAlike) {
    std::vector<uint8_t> original;
    for (int i = 0; i < 70000; ++i) original.push_back(static_cast<uint8_t>((i * 7) ^ (i >> 5)));
    for (int windowBits : {particles_test::kZlibWindow, particles_test::kGzipWindow}) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(decodeEmbeddedImage(base64(deflateWith(original, windowBits)), out, &error)) << error;
        EXPECT_EQ(out, original) << "window bits " << windowBits;
    }
}

TEST(TextureData, RejectsBrokenData) {
    std::vector<uint8_t> payload(1000, 'x');
    std::vector<uint8_t> gz = deflateWith(payload);
    std::vector<uint8_t> truncated(gz.begin(), gz.begin() + gz.size() / 2);
    std::vector<uint8_t> corrupt = gz;
    corrupt[12] ^= 0xFF;
    corrupt[13] ^= 0xFF;
    struct Case { const char* what; std::string text; const char* expect; };
    const Case cases[] = {
        {"bad character", "TWF*", "bad base64"},
        {"lone symbol", "TWFuT", "truncated base64"},
        {"data after padding", "TQ==TQ==", "after padding"},
        {"not compressed", base64(payload), "corrupt"},
        {"truncated gzip", base64(truncated), "truncated"},
        {"corrupt gzip", base64(corrupt), "corrupt"},
        {"empty", "", "no compressed data"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(decodeEmbeddedImage(c.text, out, &error)) << c.what;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(TextureData, InflateStopsAtTheSizeCap) {
    std::vector<uint8_t> zeros(1 << 20, 0);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(inflateAuto(deflateWith(zeros), out, &error, 1000));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// Every bad file: false, an empty config and exactly one log line that names
// the file and says what is wrong.
TEST(LoadParticleConfig, BadFilesGiveOneLogLineAndAnEmptyConfig) {
    struct Case { const char* name; std::string text; const char* expect; };
    const Case cases[] = {
        {"not_xml.plist", "this is not xml <<", "bad XML"},
        {"truncated.plist", PlistText().str().substr(0, 200), "bad XML"},
        {"no_dict.plist", "<plist><array/></plist>", "top-level <dict>"},
        {"no_max.plist", PlistText().remove("maxParticles").str(), "missing key 'maxParticles'"},
        {"no_life.plist", PlistText().remove("particleLifespan").str(), "missing key 'particleLifespan'"},
        {"no_speed.plist", PlistText().remove("speed").str(), "missing key 'speed'"},
        {"no_radius.plist", PlistText().real("emitterType", 1).str(), "missing key 'maxRadius'"},
        {"bad_number.plist", PlistText().raw("angle", "<real>ninety</real>").str(), "bad number 'ninety'"},
        {"bad_type.plist", PlistText().real("emitterType", 3).str(), "emitterType"},
        {"bad_position_type.plist", PlistText().real("positionType", 7).str(), "positionType"},
        {"negative_max.plist", PlistText().real("maxParticles", -5).str(), "maxParticles"},
        {"key_without_value.plist", "<plist><dict><key>maxParticles</key></dict></plist>", "no value"},
        {"empty.plist", "", "empty"},
    };
    for (const Case& c : cases) {
        std::string path = writeTemp(c.name, c.text);
        LogCapture log;
        ParticleConfig config;
        config.maxParticles = 99;
        EXPECT_FALSE(loadParticleConfig(path, config)) << c.name;
        EXPECT_EQ(config.maxParticles, 0) << c.name;
        EXPECT_EQ(config.emissionRate, 0) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expect), std::string::npos) << c.name << ": " << log.lines[0];
    }
}

TEST(LoadParticleConfig, MissingFileIsOneLogLine) {
    LogCapture log;
    ParticleConfig config;
    EXPECT_FALSE(loadParticleConfig("/nonexistent/dir/effect.plist", config));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/nonexistent/dir/effect.plist"), std::string::npos);
    EXPECT_NE(log.lines[0].find("not found"), std::string::npos);
}
