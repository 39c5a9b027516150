#include "Scene/ScenePictures.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "Component/DecorationAtlas.h"
#include "Component/Decorative.h"
#include "Config/CandleTbl.h"
#include "Config/Player.h"
#include "Scene/SceneTable.h"
#include "Windows/SceneNavigator.h"
#include "Windows/BakingNames.h"
#include "Windows/CutFruit.h"
#include "Windows/DecorNames.h"
#include "Windows/EatWin.h"
#include "Windows/FinishedCake.h"
#include "Windows/KaoxiangWin.h"
#include "Windows/ParentalGateWin.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/SelectmojuWin.h"
#include "Windows/WindowBase.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/files/file_utils.h"
#include "kiln/particles/particle_config.h"
#include "kiln/particles/particle_texture.h"
#include "kiln/render/texture_cache.h"

namespace ScenePictures {

namespace {

// Calls `visit` on every object of a layout file, in document order. Nothing
// for a missing or damaged file (the layout reader says why when the window loads it).
template <class Visit>
void walkJson(const std::string& file, kiln::FileKind kind, Visit visit) {
    std::string text = kiln::FileUtils::instance().readText(file, kind);
    if (text.empty()) return;
    rapidjson::Document doc;
    // Iterative parse and walk: a damaged file cannot run the stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) return;
    std::vector<const rapidjson::Value*> stack{&doc};
    while (!stack.empty()) {
        const rapidjson::Value* v = stack.back();
        stack.pop_back();
        if (v->IsArray()) {
            for (auto it = v->End(); it != v->Begin();) stack.push_back(&*--it);
        } else if (v->IsObject()) {
            visit(*v);
            for (auto it = v->MemberEnd(); it != v->MemberBegin();) {
                --it;
                if (it->value.IsObject() || it->value.IsArray()) stack.push_back(&it->value);
            }
        }
    }
}

template <class Visit>
void walkLayout(const std::string& layoutFile, Visit visit) {
    walkJson(layoutFile, kiln::FileKind::Layout, visit);
}

}  // namespace

std::vector<std::string> picturesOfLayout(const std::string& layoutFile) {
    static const char* const kKeys[] = {"image", "pressedImage", "disabledImage", "backgroundImage"};
    std::vector<std::string> pictures;
    std::set<std::string> seen;
    walkLayout(layoutFile, [&](const rapidjson::Value& v) {
        for (const char* key : kKeys) {
            auto found = v.FindMember(key);
            if (found != v.MemberEnd() && found->value.IsString() && found->value.GetStringLength() > 0) {
                std::string path = found->value.GetString();
                if (seen.insert(path).second) pictures.push_back(path);
            }
        }
    });
    return pictures;
}

std::vector<int> tagsOfLayout(const std::string& layoutFile) {
    std::vector<int> tags;
    walkLayout(layoutFile, [&](const rapidjson::Value& v) {
        auto found = v.FindMember("tag");
        if (found != v.MemberEnd() && found->value.IsInt()) tags.push_back(found->value.GetInt());
    });
    return tags;
}

namespace {

std::string layoutOfWindow(int windowId) {
    // The second loading window shows the first loading window's layout.
    int index = windowId == EWINDOW_SECOND_LOADING ? EWINDOW_INDEX_LOADING : windowId;
    return WindowsPathTbl::getInstance()->getWindowPath(index);
}

}  // namespace

std::vector<std::string> picturesOfWindow(int windowId) {
    std::string layout = layoutOfWindow(windowId);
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
    // A name that is still empty does no harm here, because chosenPictures strips empty strings
    // before returning.
    std::vector<std::string> pictures = {player->getSelectCakeName(), player->getSelectCakeShadowName(),
                                         player->getSelectSaucerName(), player->getSelectCandleName()};
    // The cake and shadow named after the mould are listed beside the ones the player object
    // holds. Where both give the same name, picturesWhilePlaying keeps one.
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
    // Adds three pictures, for stages 2, 3 and 4.
    for (int stage = 2; stage <= 4; ++stage) pictures.push_back(BakingNames::bakeStageName(mould, stage));
    return pictures;
}

// What the decorating screen offers: the items of its layout, tagged
// kind * 100 + number (cream bases of the chosen mould, creams, fruits, ornaments).
std::vector<std::string> decorationChoices() {
    std::vector<std::string> pictures;
    int mould = BakingNames::numberOfTag(Player::getInstance()->getSelectCakeMoldTag());
    for (int tag : tagsOfLayout(WindowsPathTbl::getInstance()->getWindowPath(EWINDOW_INDEX_ZHUANGSHI))) {
        int kind = tag / 100, n = tag % 100;
        if (kind == EDECORATIVE_CAKE_BASE) pictures.push_back(DecorNames::creamBaseImage(mould, n));
        else if (kind >= EDECORATIVE_CREAM && kind <= EDECORATIVE_ORNAMENT) pictures.push_back(DecorNames::pieceImage(kind, n));
    }
    return pictures;
}

// The picture a particle file draws with: its file, or the cache key of the
// one it carries inline ("" for none). Read once a file: the assets do not change.
std::string particlePicture(const std::string& plist) {
    static std::map<std::string, std::string> known;
    auto found = known.find(plist);
    if (found != known.end()) return found->second;
    std::string picture;
    kiln::ParticleConfig config;
    if (kiln::loadParticleConfig(plist, config)) {
        picture = kiln::findParticleTextureFile(plist, config);
        if (picture.empty() && !config.textureImageData.empty()) picture = kiln::inlineParticleTextureKey(plist);
    }
    return known[plist] = picture;
}

// The candles of the candle table.
std::vector<std::string> candleChoices() {
    std::vector<std::string> pictures;
    for (int id : CandleTbl::getInstance()->ids()) pictures.push_back(DecorNames::candleImage(id));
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
        pictures.push_back(DecorationAtlas::kPageFile);  // the pieces and their handle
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

// The photo and eating scenes are settled first and ignore nextScene; for eating that value is 13,
// which is no scene. Elsewhere the recorded number is taken: scene 5 with next 6 gives {6}, and a
// next of -1 gives an empty list.
std::vector<int> scenesAfter(int scene, int nextScene) {
    if (scene == SCENE_PHOTO) return {SCENE_EAT, SCENE_MAIN};
    if (scene == SCENE_EAT) return {SCENE_PHOTO};
    if (nextScene >= 0) return {nextScene};
    return {};
}

std::vector<std::string> picturesWhilePlaying(int scene, int nextScene) {
    std::vector<std::string> pictures = chosenPictures(scene);
    // Its own windows' pictures too: some show only later (the count-in's "go").
    for (int id : SceneTable::windowsOf(scene)) addAll(pictures, picturesOfWindow(id));
    for (const std::string& layout : popupLayouts(scene)) addAll(pictures, picturesOfLayout(layout));
    addAll(pictures, actorPicturesOfScene(scene));
    addAll(pictures, particlePicturesOfScene(scene));
    // The next scenes' own pop-ups wait until those scenes are shown.
    for (int next : scenesAfter(scene, nextScene)) {
        for (int id : SceneTable::windowsOf(next)) addAll(pictures, picturesOfWindow(id));
        addAll(pictures, chosenPictures(next));
        addAll(pictures, actorPicturesOfScene(next));
        addAll(pictures, particlePicturesOfScene(next));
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
    // With an error code passed in, an "Ani" folder that is missing or cannot be opened is skipped
    // instead of raising an exception.
    std::error_code ec;
    for (const std::string& root : kiln::FileUtils::instance().searchPaths()) {
        std::filesystem::path dir = std::filesystem::path(root) / "Ani";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> here;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".atlas") here.push_back(entry.path());
        // A directory is listed in no set order, so each folder's files are sorted to give the
        // same list on every run. The folders themselves stay in search path order.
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
            std::istringstream lines(kiln::FileUtils::instance().readText("Ani/" + atlas.filename().string(), kiln::FileKind::Atlas));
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
        // Compared with the start of the name only, so one entry covers both a page such as
        // "Ani/loading.png" and the skeleton "Ani/loading".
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
    // Stays null when no prefix fits, and the actor then counts as shown on every scene: a new
    // skeleton missing from the table is preloaded too often rather than not at all. The loop runs
    // to the end, so the last match wins; a longer prefix that refines a shorter one must stand
    // after it.
    const Use* use = nullptr;
    for (const Use& u : kUses)
        if (name.compare(0, std::strlen(u.prefix), u.prefix) == 0) use = &u;
    return !use || std::find(use->scenes.begin(), use->scenes.end(), scene) != use->scenes.end();
}

// Every skeleton under "Ani/" with both its files, as "Ani/<name>".
const std::vector<std::string>& actorSkeletons() {
    // Read once: the asset folders do not change while the game runs.
    static const std::vector<std::string> skeletons = [] {
        // The set merges skeletons found in several folders and puts them in order of name.
        std::set<std::string> found;
        std::error_code ec;
        // Taken by value because replace_extension changes the path in place. An atlas with no
        // .json beside it in the same folder gives no skeleton, though its pages still count in
        // actorPictures.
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
                // One scene is enough. Without the break, a skeleton used on both scenes, such as
                // the hint hand on 5 and 6, would be listed twice.
                break;
            }
    return skeletons;
}

namespace {

// The effects the windows start from code, by scene.
std::vector<std::string> windowParticleFiles(int scene) {
    static const char* const kFireworks = "Particles/effect_baokai01.plist";  // the title's start, the cut fruit's finish
    static const char* const kCreamBaseBurst = "Particles/effect_baokaiqingzhu.plist";  // the decorating screen's
    switch (scene) {
    case SCENE_MAIN:
    case SCENE_CUT_FRUIT: return {kFireworks};
    case SCENE_STIR:
        return {"Particles/effect_shoudongjiaobanwusijian_r.plist", "Particles/effect_shoudongjiaobanwusijian_l.plist",
                "Particles/effect_jiaoban.plist"};
    case SCENE_SELECT_CAKE_MOLD: return {SelectmojuWin::kBurstFile};
    case SCENE_MAKE: return {KaoxiangWin::kPourEffectFile, KaoxiangWin::kBurstFile};
    case SCENE_SELECT_SAUCER: return {SelectPanziWin::kBurstFile};
    case SCENE_DECORATIVE: return {kCreamBaseBurst};
    case SCENE_PHOTO: return {FinishedCake::kFlameFile};
    case SCENE_EAT: return {FinishedCake::kFlameFile, EatWin::kCrumbsFile};
    default: return {};
    }
}

// Whether a window of `scene` has a next button (which sparkles once the step is done).
bool hasNextButton(int scene) {
    bool found = false;
    for (int id : SceneTable::windowsOf(scene)) {
        std::string layout = layoutOfWindow(id);
        if (layout.empty()) continue;
        walkLayout(layout, [&](const rapidjson::Value& v) {
            auto name = v.FindMember("name");
            if (name != v.MemberEnd() && name->value.IsString() && std::strcmp(name->value.GetString(), "Button_Next") == 0)
                found = true;
        });
    }
    return found;
}

// The particle files the events of a skeleton ("Ani/<name>") name. Read once a skeleton.
const std::vector<std::string>& particleFilesOfSkeleton(const std::string& skeleton) {
    static std::map<std::string, std::vector<std::string>> known;
    auto found = known.find(skeleton);
    if (found != known.end()) return found->second;
    std::vector<std::string> files;
    walkJson(skeleton + ".json", kiln::FileKind::Skeleton, [&](const rapidjson::Value& v) {
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            if (!it->value.IsString()) continue;
            std::string text(it->value.GetString(), it->value.GetStringLength());
            if (text.size() > 6 && text.compare(text.size() - 6, 6, ".plist") == 0 &&
                std::find(files.begin(), files.end(), text) == files.end())
                files.push_back(text);
        }
    });
    return known[skeleton] = files;
}

}  // namespace

std::vector<std::string> particleFilesOfScene(int scene) {
    static const char* const kNextStar = "Particles/effect_xiayibu.plist";
    std::vector<std::string> files = windowParticleFiles(scene);
    if (hasNextButton(scene)) files.push_back(kNextStar);
    for (const std::string& skeleton : actorSkeletons())
        if (actorShowsOn(skeleton, scene)) addAll(files, particleFilesOfSkeleton(skeleton));
    return files;
}

std::vector<std::string> particlePicturesOfScene(int scene) {
    std::vector<std::string> pictures;
    for (const std::string& file : particleFilesOfScene(scene)) {
        std::string picture = particlePicture(file);
        if (!picture.empty() && std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(picture);
    }
    return pictures;
}

void preloadScene(int scene) {
    for (int id : SceneTable::windowsOf(scene)) preloadWindow(id);
    kiln::TextureCache& cache = kiln::TextureCache::instance();
    cache.preload(actorPicturesOfScene(scene));
    cache.preload(particlePicturesOfScene(scene));
}

}  // namespace ScenePictures
