#include "Config/WindowsPathTbl.h"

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
    m_table.load(kFileName, "layout paths", [](const rapidjson::Value& row, rapidjson::SizeType i) {
        auto info = std::make_unique<WindowInfo>();
        if (info->initWithJson(row)) return info;
        kiln::logWarning("WindowsPathTbl: \"%s\" row %u needs a whole-number \"ID\" and a string \"File\"; skipped",
                         kFileName, i);
        return std::unique_ptr<WindowInfo>();
    });
}

void WindowsPathTbl::clearTbl() { m_table.clear(); }

const WindowInfo* WindowsPathTbl::getWindowInfo(int index) const { return m_table.find(index); }

std::string WindowsPathTbl::getWindowPath(int index) const {
    const WindowInfo* info = getWindowInfo(index);
    return info ? info->getUIPath() : std::string();
}
