#pragma once
// The ingredient table, "Config/SkMaterial.json": one SkMaterialInfo per
// ingredient kind, keyed by its "ID" (an ESKMATERIAL_TYPE value).
#include <map>
#include <memory>

#include "Common/Kel_tpls/Singleton.h"
#include "Json/JsonTable.h"
#include "SkMaterial/SkMaterialInfo.h"

class SkMaterialTbl : public kel::Singleton<SkMaterialTbl> {
public:
    static constexpr const char* kFileName = "Config/SkMaterial.json";

    ~SkMaterialTbl();

    // Clears the table and reads the file again. A document that is not an
    // array leaves the table empty; a broken row is logged and skipped; a
    // later row with the same "ID" replaces the earlier one.
    void loadTbl();
    void clearTbl();
    // The row for the kind, or null.
    SkMaterialInfo* getMaterialInfoByID(int type) const;
    size_t size() const { return m_table.size(); }

private:
    JsonTable<SkMaterialInfo> m_table;
};
