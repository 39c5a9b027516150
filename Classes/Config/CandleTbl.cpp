#include "Config/CandleTbl.h"

#include "kiln/base/log.h"

namespace {

// Leaves `out` untouched on failure. A number written as 3.0 counts as a double in rapidjson, so
// it fails like a missing key.
bool readInt(const rapidjson::Value& row, const char* key, int& out) {
    auto it = row.FindMember(key);
    if (it == row.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

// One row, or null when it has no whole-number "ID". A broken name is empty;
// a broken flame point is the fallback point.
std::unique_ptr<CandleInfo> readRow(const rapidjson::Value& row, rapidjson::SizeType index) {
    const char* file = CandleTbl::kFileName;
    int id = 0;
    if (!row.IsObject() || !readInt(row, "ID", id)) {
        kiln::logError("%s: row %u has no whole-number \"ID\"; row skipped", file, index);
        return nullptr;
    }
    std::string name;
    auto nameIt = row.FindMember("Name");
    if (nameIt != row.MemberEnd() && nameIt->value.IsString()) name = nameIt->value.GetString();
    int tag = 900 + id;
    if (!readInt(row, "Tag", tag)) {
        kiln::logWarning("%s: row ID %d has no whole-number \"Tag\"; %d assumed", file, id, 900 + id);
        tag = 900 + id;
    }
    int x = 0, y = 0;
    // One bad coordinate replaces both: a row with PosX 20 and no PosY gets (32, 140), not (20,
    // 140).
    if (!readInt(row, "PosX", x) || !readInt(row, "PosY", y)) {
        kiln::logError("%s: row ID %d has no whole-number \"PosX\"/\"PosY\"; flame at (%g, %g)", file, id,
                       CandleTbl::kFallbackFireX, CandleTbl::kFallbackFireY);
        x = static_cast<int>(CandleTbl::kFallbackFireX);
        y = static_cast<int>(CandleTbl::kFallbackFireY);
    }
    return std::make_unique<CandleInfo>(id, std::move(name), tag, x, y);
}

}  // namespace

CandleTbl::~CandleTbl() { clearTbl(); }

void CandleTbl::loadTbl() { m_table.load(kFileName, "candles", readRow); }

void CandleTbl::clearTbl() { m_table.clear(); }

const CandleInfo* CandleTbl::getCandleInfoByTag(int tag) const { return m_table.find(tag % 100); }

kiln::Vec2 CandleTbl::getFirePosByCandleTag(int tag) const {
    const CandleInfo* info = getCandleInfoByTag(tag);
    if (!info) {
        kiln::logWarning("%s: no row for candle tag %d; flame at (%g, %g)", kFileName, tag, kFallbackFireX,
                         kFallbackFireY);
        return kiln::Vec2(kFallbackFireX, kFallbackFireY);
    }
    return kiln::Vec2(static_cast<float>(info->getPosX()), static_cast<float>(info->getPosY()));
}
