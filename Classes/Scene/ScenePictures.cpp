#include "Scene/ScenePictures.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "Component/Decorative.h"
#include "Config/Player.h"
#include "Windows/SceneNavigator.h"
#include "Windows/BakingNames.h"
#include "Windows/CutFruit.h"
#include "Windows/DecorNames.h"
#include "Windows/EatWin.h"
#include "Windows/ParentalGateWin.h"
#include "Windows/WindowBase.h"
#include "Config/WindowsPathTbl.h"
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

std::vector<std::string> picturesOfWindow(int windowId) {
    // The second loading window shows the first loading window's layout.
    int index = windowId == EWINDOW_SECOND_LOADING ? EWINDOW_INDEX_LOADING : windowId;
    std::string layout = WindowsPathTbl::getInstance()->getWindowPath(index);
    return layout.empty() ? std::vector<std::string>{} : picturesOfLayout(layout);
}

void preloadWindow(int windowId) { kiln::TextureCache::instance().preload(picturesOfWindow(windowId)); }

namespace {

void addAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The cake as the later screens draw it from what has been chosen.
std::vector<std::string> cakePictures() {
    Player* player = Player::getInstance();
    std::vector<std::string> pictures = {player->getSelectCakeName(), player->getSelectCakeShadowName(),
                                         player->getSelectSaucerName(), player->getSelectCandleName()};
    int mould = player->getSelectCakeMoldTag();
    pictures.push_back(BakingNames::cakeName(mould));
    pictures.push_back(BakingNames::cakeShadowName(mould));
    for (const auto& piece : player->getVecDecInfo())
        if (piece) pictures.push_back(piece->getImgName());
    return pictures;
}

std::vector<std::string> mouldPictures() {
    int mould = Player::getInstance()->getSelectCakeMoldTag();
    std::vector<std::string> pictures = {BakingNames::mouldName(mould), BakingNames::pourName(mould),
                                         BakingNames::cakeName(mould), BakingNames::cakeShadowName(mould)};
    for (int stage = 2; stage <= 4; ++stage) pictures.push_back(BakingNames::bakeStageName(mould, stage));
    return pictures;
}

// What the decorating screen offers: every piece, and the cream bases of the chosen mould.
// The lists offer 7 creams, 6 fruits and 7 ornaments, 5 cream bases per mould and 8 candles.
std::vector<std::string> decorationChoices() {
    std::vector<std::string> pictures;
    for (int n = 1; n <= 7; ++n) {
        pictures.push_back(DecorNames::pieceImage(EDECORATIVE_CREAM, n));
        pictures.push_back(DecorNames::pieceImage(EDECORATIVE_ORNAMENT, n));
        if (n <= 6) pictures.push_back(DecorNames::pieceImage(EDECORATIVE_FRUIT, n));
    }
    int mould = BakingNames::numberOfTag(Player::getInstance()->getSelectCakeMoldTag());
    for (int n = 1; n <= 5; ++n) pictures.push_back(DecorNames::creamBaseImage(mould, n));
    return pictures;
}

std::vector<std::string> candleChoices() {
    std::vector<std::string> pictures;
    for (int n = 1; n <= 8; ++n) pictures.push_back(DecorNames::candleImage(n));
    return pictures;
}

}  // namespace

std::vector<std::string> fruitPictures() { return Player::getInstance()->getFruitInfo()->cutPictures(); }

std::vector<std::string> chosenPictures(int scene) {
    std::vector<std::string> pictures;
    switch (scene) {
    case SCENE_CUT_FRUIT: pictures = {CutFruit::kKnifeHeld, CutFruit::kKnifeLying}; break;
    case SCENE_STIR:
    case SCENE_SELECT_CAKE_MOLD: pictures = fruitPictures(); break;
    case SCENE_MAKE:
    case SCENE_SELECT_SAUCER: pictures = mouldPictures(); break;
    case SCENE_DECORATIVE:
        pictures = cakePictures();
        pictures.push_back(Decorative::kHandleIdle);
        pictures.push_back(Decorative::kHandleHeld);
        addAll(pictures, decorationChoices());
        break;
    case SCENE_SELECT_CANDLE:
        pictures = cakePictures();
        addAll(pictures, candleChoices());
        break;
    case SCENE_PHOTO: pictures = cakePictures(); break;
    case SCENE_EAT:
        // The count-in and the board's brush are chosen by the screen, not its layout.
        pictures = cakePictures();
        addAll(pictures, {EatWin::kReadyFile, EatWin::kGoFile, EatWin::kBrushFile});
        break;
    default: break;
    }
    pictures.erase(std::remove(pictures.begin(), pictures.end(), std::string()), pictures.end());
    return pictures;
}

std::vector<std::string> popupLayouts(int scene) {
    WindowsPathTbl* paths = WindowsPathTbl::getInstance();
    switch (scene) {
    case SCENE_MAIN: return {paths->getWindowPath(EWINDOW_INDEX_MSG_BOX), ParentalGateWin::kLayoutFile};
    case SCENE_PHOTO:
        return {paths->getWindowPath(EWINDOW_INDEX_SHARE), paths->getWindowPath(EWINDOW_INDEX_MSG_BOX),
                ParentalGateWin::kLayoutFile};
    default: return {};
    }
}

std::vector<int> scenesAfter(int scene, int nextScene) {
    if (scene == SCENE_PHOTO) return {SCENE_EAT, SCENE_MAIN};
    if (scene == SCENE_EAT) return {SCENE_PHOTO};
    if (nextScene >= 0) return {nextScene};
    return {};
}

std::vector<std::string> picturesWhilePlaying(int scene, int nextScene) {
    std::vector<std::string> pictures = chosenPictures(scene);
    // Its own windows' pictures too: some show only later (the count-in's "go").
    for (int id : windowsOfScene(scene)) addAll(pictures, picturesOfWindow(id));
    for (const std::string& layout : popupLayouts(scene)) addAll(pictures, picturesOfLayout(layout));
    addAll(pictures, actorPicturesOfScene(scene));
    // The next scenes' own pop-ups wait until those scenes are shown.
    for (int next : scenesAfter(scene, nextScene)) {
        for (int id : windowsOfScene(next)) addAll(pictures, picturesOfWindow(id));
        addAll(pictures, chosenPictures(next));
        addAll(pictures, actorPicturesOfScene(next));
    }
    // Once each, in order.
    std::set<std::string> seen;
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [&](const std::string& p) { return !seen.insert(p).second; }),
                   pictures.end());
    return pictures;
}

namespace {

// The skeletons' atlas files under "Ani/" of every asset folder, each folder's in order of name.
std::vector<std::filesystem::path> actorAtlasFiles() {
    std::vector<std::filesystem::path> atlases;
    std::error_code ec;
    for (const std::string& root : kiln::FileUtils::instance().searchPaths()) {
        std::filesystem::path dir = std::filesystem::path(root) / "Ani";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> here;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".atlas") here.push_back(entry.path());
        std::sort(here.begin(), here.end());
        atlases.insert(atlases.end(), here.begin(), here.end());
    }
    return atlases;
}

}  // namespace

std::vector<std::string> actorPictures() {
    // Read once: the asset folders do not change while the game runs.
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> found;
        std::set<std::string> seen;
        for (const auto& atlas : actorAtlasFiles()) {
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
        return found;
    }();
    return pictures;
}

namespace {

// Whether a skeleton's page picture or file, by its name under "Ani/", shows on `scene`.
bool actorShowsOn(const std::string& name, int scene) {
    // Which screens show which skeleton; the hint hand is everywhere.
    struct Use {
        const char* prefix;
        std::vector<int> scenes;
    };
    static const Use kUses[] = {
        {"Ani/Tovrelin", {SCENE_MAIN}},
        {"Ani/dangao_logo", {SCENE_MAIN}},
        {"Ani/kaishianniu", {SCENE_MAIN}},
        {"Ani/loading", {SCENE_SECOND_LOADING}},
        {"Ani/cailiao_", {SCENE_GATE, SCENE_SELECT_MATERIAL}},
        {"Ani/jiaoban", {SCENE_STIR}},  // the batter and both stirring tools
        {"Ani/chidangao", {SCENE_PHOTO, SCENE_EAT}},
        {"Ani/shouzhi", {SCENE_GATE, SCENE_SELECT_MATERIAL, SCENE_CUT_FRUIT, SCENE_STIR, SCENE_SELECT_CAKE_MOLD,
                         SCENE_MAKE, SCENE_SELECT_SAUCER, SCENE_DECORATIVE, SCENE_SELECT_CANDLE, SCENE_PHOTO,
                         SCENE_EAT}},
    };
    const Use* use = nullptr;
    for (const Use& u : kUses)
        if (name.compare(0, std::strlen(u.prefix), u.prefix) == 0) use = &u;
    return !use || std::find(use->scenes.begin(), use->scenes.end(), scene) != use->scenes.end();
}

// Every skeleton under "Ani/" with both its files, as "Ani/<name>".
const std::vector<std::string>& actorSkeletons() {
    // Read once: the asset folders do not change while the game runs.
    static const std::vector<std::string> skeletons = [] {
        std::set<std::string> found;
        std::error_code ec;
        for (std::filesystem::path file : actorAtlasFiles()) {
            file.replace_extension(".json");
            if (std::filesystem::is_regular_file(file, ec)) found.insert("Ani/" + file.stem().string());
        }
        return std::vector<std::string>(found.begin(), found.end());
    }();
    return skeletons;
}

}  // namespace

std::vector<std::string> actorPicturesOfScene(int scene) {
    std::vector<std::string> pictures;
    for (const std::string& page : actorPictures())
        if (actorShowsOn(page, scene)) pictures.push_back(page);
    return pictures;
}

std::vector<std::string> skeletonsWhilePlaying(int scene, int nextScene) {
    std::vector<int> scenes = {scene};
    for (int next : scenesAfter(scene, nextScene)) scenes.push_back(next);
    std::vector<std::string> skeletons;
    for (const std::string& skeleton : actorSkeletons())
        for (int s : scenes)
            if (actorShowsOn(skeleton, s)) {
                skeletons.push_back(skeleton);
                break;
            }
    return skeletons;
}

void preloadScene(int scene) {
    for (int id : windowsOfScene(scene)) preloadWindow(id);
    kiln::TextureCache::instance().preload(actorPicturesOfScene(scene));
}

}  // namespace ScenePictures
