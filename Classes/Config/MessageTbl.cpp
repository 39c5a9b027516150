/*
 * Reads the message JSON array into a map keyed by message ID and serves texts from it. loadTbl
 * lets each MessageInfo parse its own row and keeps those that succeed; getStringByID builds on
 * getMessageInfoByID.
 */
#include "Config/MessageTbl.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "Json/JsonReader.h"
#include "kiln/base/log.h"

bool MessageInfo::initWithJson(const rapidjson::Value& row) {
    if (!row.IsObject()) return false;
    auto id = row.FindMember("MessageID");
    if (id == row.MemberEnd() || !id->value.IsInt()) return false;
    m_nID = id->value.GetInt();
    auto text = row.FindMember("MessageInfo");
    // A missing or non-string text does not reject the row: it can still be found, with an empty
    // message.
    m_strMessage = text != row.MemberEnd() && text->value.IsString() ? text->value.GetString() : "";
    return true;
}

void MessageTbl::loadTbl() {
    clearTbl();
    rapidjson::Document* doc = JsonReader::getInstance()->open(kFileName);
    if (!doc) return;
    if (!doc->IsArray()) {
        kiln::logError("MessageTbl: \"%s\" is not an array; no messages", kFileName);
        return;
    }
    for (rapidjson::SizeType i = 0; i < doc->Size(); ++i) {
        auto info = std::make_unique<MessageInfo>();
        if (!info->initWithJson((*doc)[i])) {
            kiln::logWarning("MessageTbl: \"%s\" row %u has no whole-number \"MessageID\"; skipped", kFileName, i);
            continue;
        }
        int id = info->getID();
        // A later row with the same ID replaces and destroys the earlier one.
        m_mapMessages[id] = std::move(info);
    }
}

// Destroys the rows, so a pointer from getMessageInfoByID is valid only until the next clear or
// reload.
void MessageTbl::clearTbl() { m_mapMessages.clear(); }

MessageInfo* MessageTbl::getMessageInfoByID(int id) const {
    auto it = m_mapMessages.find(id);
    return it == m_mapMessages.end() ? nullptr : it->second.get();
}

std::string MessageTbl::getStringByID(int id) const {
    MessageInfo* info = getMessageInfoByID(id);
    KEL_ASSERT(info, "MessageInfo is null");
    return info ? info->getMessageString() : std::string();
}
