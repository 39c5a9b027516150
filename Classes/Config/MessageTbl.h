#pragma once
// The texts of the message box, from "Config/messageBox.json": an array of
// {"MessageID": int, "MessageInfo": string}.
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Common/Kel_tpls/Singleton.h"
#include "Json/JsonTable.h"

class MessageInfo {
public:
    MessageInfo() = default;
    MessageInfo(int id, std::string text) : m_nID(id), m_strMessage(std::move(text)) {}
    // Reads one row; false when "MessageID" is not a whole number.
    bool initWithJson(const rapidjson::Value& row);
    int getID() const { return m_nID; }
    const std::string& getMessageString() const { return m_strMessage; }

private:
    int m_nID = 0;
    std::string m_strMessage;
};

class MessageTbl : public kel::Singleton<MessageTbl> {
public:
    static constexpr const char* kFileName = "Config/messageBox.json";

    void loadTbl();
    void clearTbl();
    // The row, or null.
    MessageInfo* getMessageInfoByID(int id) const;
    // The row's text; "" (and a logged assertion) for an id without a row.
    std::string getStringByID(int id) const;
    size_t size() const { return m_table.size(); }

private:
    JsonTable<MessageInfo> m_table;
};
