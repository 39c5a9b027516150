#pragma once
// Builds particle-file text for tests: a small valid emitter that each test
// changes only where it matters.
#include <map>
#include <sstream>
#include <string>

namespace particles_test {

class PlistText {
public:
    PlistText() {
        real("maxParticles", 16);
        real("particleLifespan", 1);
        real("particleLifespanVariance", 0);
        real("duration", -1);
        real("emitterType", 0);
        real("angle", 90);
        real("speed", 0);
        real("gravityx", 0);
        real("gravityy", 0);
        real("startParticleSize", 8);
        real("finishParticleSize", -1);
        real("blendFuncSource", 770);
        real("blendFuncDestination", 771);
        string("textureFileName", "");
    }
    PlistText& real(const std::string& key, double v) {
        std::ostringstream s;
        s.precision(17);
        s << v;
        values_[key] = "<real>" + s.str() + "</real>";
        return *this;
    }
    PlistText& string(const std::string& key, const std::string& v) {
        values_[key] = "<string>" + v + "</string>";
        return *this;
    }
    PlistText& raw(const std::string& key, const std::string& element) {
        values_[key] = element;
        return *this;
    }
    PlistText& remove(const std::string& key) {
        values_.erase(key);
        return *this;
    }
    std::string str() const {
        std::string out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n";
        for (const auto& kv : values_) out += "  <key>" + kv.first + "</key>\n  " + kv.second + "\n";
        return out + "</dict>\n</plist>\n";
    }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace particles_test
