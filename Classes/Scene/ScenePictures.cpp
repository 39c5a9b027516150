#include "Scene/ScenePictures.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "Scene/SceneManager.h"
#include "Windows/WindowBase.h"
#include "Windows/WindowsPathTbl.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/texture_cache.h"

namespace ScenePictures {

std::vector<int> windowsOfScene(int scene) {
    switch (scene) {
    case SCENE_MAIN: return {EWINDOW_MAIN};
    case SCENE_SECOND_LOADING: return {EWINDOW_SECOND_LOADING};
    case SCENE_GATE: return {EWINDOW_DESK, EWINDOW_MENU_CTRL};
    case SCENE_SELECT_MATERIAL: return {EWINDOW_SELECT_MATERIAL, EWINDOW_MENU_CTRL};
    case SCENE_CUT_FRUIT: return {EWINDOW_CUT_FRUIT};
    case SCENE_STIR: return {EWINDOW_STIR, EWINDOW_MENU_CTRL};
    case SCENE_SELECT_CAKE_MOLD: return {EWINDOW_SELECT_MOJU};
    case SCENE_MAKE: return {EWINDOW_KAOXIANG, EWINDOW_MENU_CTRL};
    case SCENE_SELECT_SAUCER: return {EWINDOW_SELECT_PANZI};
    case SCENE_DECORATIVE: return {EWINDOW_ZHUANGSHI};
    case SCENE_SELECT_CANDLE: return {EWINDOW_SELECT_CANDLE};
    case SCENE_PHOTO: return {EWINDOW_JIESUAN};
    case SCENE_EAT: return {EWINDOW_EAT};
    default: return {};
    }
}

std::vector<std::string> picturesOfLayout(const std::string& layoutFile) {
    std::vector<std::string> pictures;
    std::string text = kiln::FileUtils::instance().readText(layoutFile);
    if (text.empty()) return pictures;
    rapidjson::Document doc;
    // Iterative parse and walk: a damaged file cannot run the stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) return pictures;  // the layout reader says why when the window loads it
    static const char* const kKeys[] = {"image", "pressedImage", "disabledImage", "backgroundImage"};
    std::set<std::string> seen;
    std::vector<const rapidjson::Value*> stack{&doc};
    while (!stack.empty()) {
        const rapidjson::Value* v = stack.back();
        stack.pop_back();
        if (v->IsArray()) {
            for (auto it = v->End(); it != v->Begin();) stack.push_back(&*--it);
        } else if (v->IsObject()) {
            for (const char* key : kKeys) {
                auto found = v->FindMember(key);
                if (found != v->MemberEnd() && found->value.IsString() && found->value.GetStringLength() > 0) {
                    std::string path = found->value.GetString();
                    if (seen.insert(path).second) pictures.push_back(path);
                }
            }
            for (auto it = v->MemberEnd(); it != v->MemberBegin();) {
                --it;
                if (it->value.IsObject() || it->value.IsArray()) stack.push_back(&it->value);
            }
        }
    }
    return pictures;
}

void preloadWindow(int windowId) {
    // The second loading window shows the first loading window's layout.
    int index = windowId == EWINDOW_SECOND_LOADING ? EWINDOW_INDEX_LOADING : windowId;
    std::string layout = WindowsPathTbl::getInstance()->getWindowPath(index);
    if (!layout.empty()) kiln::TextureCache::instance().preload(picturesOfLayout(layout));
}

std::vector<std::string> actorPictures() {
    // Read once: the asset folders do not change while the game runs.
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> found;
        std::set<std::string> seen;
        std::error_code ec;
        for (const std::string& root : kiln::FileUtils::instance().searchPaths()) {
            std::filesystem::path dir = std::filesystem::path(root) / "Ani";
            if (!std::filesystem::is_directory(dir, ec)) continue;
            std::vector<std::filesystem::path> atlases;
            for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
                if (entry.path().extension() == ".atlas") atlases.push_back(entry.path());
            std::sort(atlases.begin(), atlases.end());
            for (const auto& atlas : atlases) {
                // A page starts with its picture's file name on a line of its own.
                std::istringstream lines(kiln::FileUtils::instance().readText("Ani/" + atlas.filename().string()));
                std::string line;
                while (std::getline(lines, line)) {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (line.size() > 4 && line.find(':') == std::string::npos &&
                        line.compare(line.size() - 4, 4, ".png") == 0 && seen.insert(line).second)
                        found.push_back("Ani/" + line);
                }
            }
        }
        return found;
    }();
    return pictures;
}

void preloadScene(int scene) {
    for (int id : windowsOfScene(scene)) preloadWindow(id);
    if (scene > SCENE_SECOND_LOADING) kiln::TextureCache::instance().preload(actorPictures());
}

}  // namespace ScenePictures
