#pragma once
// Where each window finds its layout: "Config/UIPaths.json", an array of
// {"ID": layout index, "File": layout path relative to the assets}.
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Common/Kel_tpls/Singleton.h"
#include "Json/JsonTable.h"

// The layout index of a window: its window id, except that the second loading
// window shares the first one's layout (0).
enum EWINDOW_INDEX : int {
    EWINDOW_INDEX_LOADING = 0,
    EWINDOW_INDEX_MAIN = 1,
    EWINDOW_INDEX_DESK = 3,
    EWINDOW_INDEX_SELECT_MATERIAL = 4,
    EWINDOW_INDEX_CUT_FRUIT = 5,
    EWINDOW_INDEX_STIR = 6,
    EWINDOW_INDEX_SELECT_MOJU = 7,
    EWINDOW_INDEX_KAOXIANG = 8,
    EWINDOW_INDEX_SELECT_PANZI = 9,
    EWINDOW_INDEX_ZHUANGSHI = 10,
    EWINDOW_INDEX_SELECT_CANDLE = 11,
    EWINDOW_INDEX_JIESUAN = 12,
    EWINDOW_INDEX_EAT = 13,
    EWINDOW_INDEX_MENU_CTRL = 14,
    EWINDOW_INDEX_SHARE = 15,
    EWINDOW_INDEX_MSG_BOX = 17,
};

class WindowInfo {
public:
    // Reads one row; false when "ID" is not a whole number or "File" not a string.
    bool initWithJson(const rapidjson::Value& row);
    int getID() const { return m_nID; }
    int getWindowIndex() const { return m_nWindowIndex; }
    const std::string& getUIPath() const { return m_strUIPath; }

private:
    int m_nID = 0;
    int m_nWindowIndex = 0;
    std::string m_strUIPath;
};

class WindowsPathTbl : public kel::Singleton<WindowsPathTbl> {
public:
    static constexpr const char* kFileName = "Config/UIPaths.json";

    void loadTbl();
    void clearTbl();
    // The layout path of that index; "" when the table has no such row.
    std::string getWindowPath(int index) const;
    const WindowInfo* getWindowInfo(int index) const;
    size_t size() const { return m_table.size(); }

private:
    JsonTable<WindowInfo> m_table;
};
