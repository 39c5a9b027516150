#pragma once
// Shared by the promotion tests: a clean writable directory for each test, the
// feed pointed at a local server (or at nothing), short time-outs, pictures
// made on the spot, and a pump that runs frames until the feed has its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Promotion/AdController.h"
#include "Promotion/PromoFolder.h"
#include "kiln/base/color.h"
#include "kiln/core/director.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/user_default.h"
#include "kiln/net/http_client.h"
#include "kiln/render/image.h"
#include "http_server/local_http_server.h"
#include "support/game_harness.h"

namespace promo_test {

using testing_net::LocalHttpServer;
using testing_net::makeReply;
using testing_net::ReceivedRequest;
using testing_net::Reply;
using testing_net::silentReply;

// The feed tests run the whole game for a while: their servers live longer than the client tests'.
constexpr std::chrono::seconds kServerLife{180};

// A PNG of w x h: a mint field with a pink band, so the picture has an up and a down.
inline std::string pngBytes(int w, int h) {
    auto* image = new kiln::Image();
    image->initWithSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->getData() + (static_cast<size_t>(y) * w + x) * 4;
            bool band = y < h / 4;
            p[0] = band ? 244 : 143;
            p[1] = band ? 124 : 220;
            p[2] = band ? 155 : 194;
            p[3] = 255;
        }
    std::vector<uint8_t> out;
    image->encode(kiln::ImageFormat::Png, out);
    image->release();
    return std::string(out.begin(), out.end());
}

// A PNG of w x h of random pixels: it hardly compresses, so it is about w * h * 4 bytes.
inline std::string noisyPngBytes(int w, int h, uint32_t seed = 1) {
    auto* image = new kiln::Image();
    image->initWithSize(w, h);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < static_cast<size_t>(w) * h * 4; ++i) {
        state = state * 1664525u + 1013904223u;
        image->getData()[i] = static_cast<uint8_t>(state >> 24);
    }
    std::vector<uint8_t> out;
    image->encode(kiln::ImageFormat::Png, out);
    image->release();
    return std::string(out.begin(), out.end());
}

// One list element as the server writes it.
struct Item {
    std::string image, url, text;
};

inline std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else out += c;
    }
    return out + "\"";
}

inline std::string listAnswer(const std::vector<Item>& items) {
    std::string out = "{\"result\":true,\"context\":[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += "{\"image\":" + jsonString(items[i].image) + ",\"url\":" + jsonString(items[i].url) +
               ",\"text\":" + jsonString(items[i].text) + "}";
    }
    return out + "]}";
}

// What the local promotion server answers: one reply per list position, and
// pictures by path (anything else is a 404). Changed by the test between starts.
class Routes {
public:
    void setList(const std::string& position, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        lists_[position] = std::move(reply);
    }
    void setPicture(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        pictures_[path] = std::move(reply);
    }
    Reply answer(const ReceivedRequest& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (request.method == "POST" && request.target == AdController::kServerPath) {
            for (const auto& [position, reply] : lists_)
                if (request.body.find("\"position\":\"" + position + "\"") != std::string::npos) return reply;
            return makeReply(404, "no such list");
        }
        auto it = pictures_.find(request.target);
        return it != pictures_.end() ? it->second : makeReply(404, "<html>not found</html>");
    }

private:
    std::mutex mutex_;
    std::map<std::string, Reply> lists_;
    std::map<std::string, Reply> pictures_;
};

// The requests of one method the server has read, in order.
inline std::vector<ReceivedRequest> requestsOf(const LocalHttpServer& server, const std::string& method) {
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& r : server.received())
        if (r.method == method) out.push_back(r);
    return out;
}

class PromoTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        kiln::HttpClient::instance().cancelAll();
        clearDataDir();
        kiln::UserDefault::instance().reload();
        kiln::UserDefault::instance().deleteValueForKey(AdController::kServerKey);
        feed()->reset();
        feed()->setServerAddress("");
        feed()->setTimeouts(1.0, 1.0);
    }
    void TearDown() override {
        kiln::HttpClient::instance().cancelAll();
        feed()->reset();
        feed()->setServerAddress("");
        feed()->setTimeouts(AdController::kDefaultTimeout, AdController::kDefaultTimeout);
        kiln::UserDefault::instance().deleteValueForKey(AdController::kServerKey);
        kiln::UserDefault::instance().flush();
        GameTest::TearDown();
    }

    static AdController* feed() { return AdController::getInstance(); }

    // Everything but the settings file goes, so each test starts with no caches and no pictures.
    static void clearDataDir() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(game_test::testDataDir(), error)) {
            if (entry.path().filename() == "UserDefault.json") continue;
            std::filesystem::remove_all(entry.path(), error);
        }
    }
    static std::string dataPath(const std::string& name) { return kiln::FileUtils::instance().writablePath() + name; }
    // Paths under the data directory of a list file and of a picture of the feed.
    static std::string list(const std::string& name) { return std::string(promo::kFolderName) + "/" + name; }
    static std::string picture(const std::string& name) {
        return std::string(promo::kFolderName) + "/" + promo::kPicturesName + "/" + name;
    }
    static bool hasFile(const std::string& name) { return std::filesystem::exists(dataPath(name)); }
    static std::string readFile(const std::string& name) {
        std::ifstream in(dataPath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& name, const std::string& bytes) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(dataPath(name)).parent_path(), error);
        std::ofstream(dataPath(name), std::ios::binary) << bytes;
    }
    // The names of the feed's pictures on the device, sorted.
    static std::vector<std::string> pictureFiles() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dataPath(picture("")), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Paths of the files under the writable directory (folders included), relative to it, sorted.
    static std::vector<std::string> dataFiles() {
        std::vector<std::string> names;
        const std::filesystem::path root = game_test::testDataDir();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            names.push_back(std::filesystem::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs frames (with a little real time between them for the worker) until
    // `done` holds. Gives up after `wallSeconds`. Counts the frames it ran.
    bool pumpUntil(const std::function<bool()>& done, double wallSeconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            step();
            ++pumpedFrames;
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Until every list and picture request has had its answer.
    bool settle(double wallSeconds = 20) {
        return pumpUntil([] { return feed()->pendingRequests() == 0; }, wallSeconds);
    }
    // Lets the feed check the pictures on the device (on its workers) before the test draws entries.
    void checkStoredPictures() {
        feed()->getCrossAd();
        feed()->getIconAd();
        ASSERT_TRUE(settle()) << "the pictures' checks never came back";
    }
    // One start of the game's feed against `server`, run until it has settled.
    void startAgainst(const LocalHttpServer& server) {
        feed()->setServerAddress(server.url(""));
        feed()->requestAdinit();
        ASSERT_TRUE(settle()) << "the feed's requests never all came back";
    }

    int pumpedFrames = 0;
};

}  // namespace promo_test
