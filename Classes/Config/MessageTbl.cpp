#include "Config/MessageTbl.h"

#include "Common/Kel_tpls/KelAssert.h"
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
    m_table.load(kFileName, "messages", [](const rapidjson::Value& row, rapidjson::SizeType i) {
        auto info = std::make_unique<MessageInfo>();
        if (info->initWithJson(row)) return info;
        kiln::logWarning("MessageTbl: \"%s\" row %u has no whole-number \"MessageID\"; skipped", kFileName, i);
        return std::unique_ptr<MessageInfo>();
    });
}

void MessageTbl::clearTbl() { m_table.clear(); }

MessageInfo* MessageTbl::getMessageInfoByID(int id) const { return m_table.find(id); }

std::string MessageTbl::getStringByID(int id) const {
    MessageInfo* info = getMessageInfoByID(id);
    KEL_ASSERT(info, "MessageInfo is null");
    return info ? info->getMessageString() : std::string();
}
