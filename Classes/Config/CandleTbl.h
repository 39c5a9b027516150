#pragma once
// The candle table, "Config/Candle.json": one row per candle of the candle
// screen, keyed by "ID" (the candle's tag % 100), giving where its flame sits
// on the candle picture (points from the picture's bottom-left corner).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/Kel_tpls/Singleton.h"
#include "Json/JsonTable.h"
#include "kiln/base/geometry.h"

class CandleInfo {
public:
    CandleInfo(int id, std::string name, int tag, int posX, int posY)
        : m_nID(id), m_strName(std::move(name)), m_nTag(tag), m_nPosX(posX), m_nPosY(posY) {}
    virtual ~CandleInfo() = default;

    virtual int getID() const { return m_nID; }
    virtual const std::string& getCandleName() const { return m_strName; }
    virtual int getCandleTag() const { return m_nTag; }
    virtual int getPosX() const { return m_nPosX; }
    virtual int getPosY() const { return m_nPosY; }

private:
    const int m_nID;
    const std::string m_strName;
    const int m_nTag;
    const int m_nPosX;
    const int m_nPosY;
};

class CandleTbl : public kel::Singleton<CandleTbl> {
public:
    static constexpr const char* kFileName = "Config/Candle.json";
    // Every candle picture is drawn on the same 64 x 180 canvas with its wick
    // at the horizontal centre: a row without a usable flame point, or a tag
    // without a row, puts the flame (logged) where a middling candle's wick
    // ends rather than at the candle's foot.
    static constexpr float kFallbackFireX = 32.0f;
    static constexpr float kFallbackFireY = 140.0f;

    ~CandleTbl();

    // Clears the table and reads the file again. A document that is not an
    // array leaves the table empty; a row without a whole-number "ID" is
    // logged and skipped; a row whose "PosX"/"PosY" are missing or not whole
    // numbers keeps the fallback flame point (logged); a later row with the
    // same "ID" replaces the earlier one.
    void loadTbl();
    void clearTbl();

    // The row whose ID is tag % 100, or null.
    const CandleInfo* getCandleInfoByTag(int tag) const;
    // Where the flame sits on the picture of the candle with this tag; the
    // fallback point (logged) when there is no row for it.
    kiln::Vec2 getFirePosByCandleTag(int tag) const;
    size_t size() const { return m_table.size(); }
    // The IDs of the rows (tag % 100 of each candle), in order.
    std::vector<int> ids() const { return m_table.ids(); }

private:
    JsonTable<CandleInfo> m_table;
};
