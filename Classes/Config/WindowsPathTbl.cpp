#include "Config/WindowsPathTbl.h"

#include "Json/JsonReader.h"
#include "kiln/base/log.h"

bool WindowInfo::initWithJson(const rapidjson::Value& row) {
    if (!row.IsObject()) return false;
    auto id = row.FindMember("ID");
    auto file = row.FindMember("File");
    if (id == row.MemberEnd() || !id->value.IsInt() || file == row.MemberEnd() || !file->value.IsString())
        return false;
    m_nID = id->value.GetInt();
    m_nWindowIndex = m_nID;
    m_strUIPath = file->value.GetString();
    return true;
}

void WindowsPathTbl::loadTbl() {
    clearTbl();
    rapidjson::Document* doc = JsonReader::getInstance()->open(kFileName);
    if (!doc) return;
    if (!doc->IsArray()) {
        kiln::logError("WindowsPathTbl: \"%s\" is not an array; no layout paths", kFileName);
        return;
    }
    for (rapidjson::SizeType i = 0; i < doc->Size(); ++i) {
        auto info = std::make_unique<WindowInfo>();
        if (!info->initWithJson((*doc)[i])) {
            kiln::logWarning("WindowsPathTbl: \"%s\" row %u needs a whole-number \"ID\" and a string \"File\"; skipped",
                             kFileName, i);
            continue;
        }
        int id = info->getID();
        m_mapWindowInfo[id] = std::move(info);
    }
}

void WindowsPathTbl::clearTbl() { m_mapWindowInfo.clear(); }

const WindowInfo* WindowsPathTbl::getWindowInfo(int index) const {
    auto it = m_mapWindowInfo.find(index);
    return it == m_mapWindowInfo.end() ? nullptr : it->second.get();
}

std::string WindowsPathTbl::getWindowPath(int index) const {
    const WindowInfo* info = getWindowInfo(index);
    return info ? info->getUIPath() : std::string();
}
