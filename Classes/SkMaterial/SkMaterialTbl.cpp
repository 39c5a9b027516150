#include "SkMaterial/SkMaterialTbl.h"

#include "kiln/base/log.h"

SkMaterialTbl::~SkMaterialTbl() { clearTbl(); }

void SkMaterialTbl::loadTbl() {
    m_table.load(kFileName, "ingredients", [](const rapidjson::Value& row, rapidjson::SizeType) {
        auto info = std::make_unique<SkMaterialInfo>();
        return info->initWithJson(row, kFileName) ? std::move(info) : std::unique_ptr<SkMaterialInfo>();
    });
}

void SkMaterialTbl::clearTbl() { m_table.clear(); }

SkMaterialInfo* SkMaterialTbl::getMaterialInfoByID(int type) const { return m_table.find(type); }
