/*
 * Loads the ingredient rows into a map that owns them and looks them up by id. Pointers from
 * getMaterialInfoByID end with the next clearTbl or loadTbl, so they must not be kept across a
 * reload.
 */
#include "SkMaterial/SkMaterialTbl.h"

#include "Json/JsonReader.h"
#include "kiln/base/log.h"

SkMaterialTbl::~SkMaterialTbl() { clearTbl(); }

void SkMaterialTbl::loadTbl() {
    clearTbl();
    rapidjson::Document* doc = JsonReader::getInstance()->open(kFileName);
    if (!doc) return;  // the reader has said why
    if (!doc->IsArray()) {
        kiln::logError("%s: the document is not an array; no ingredients", kFileName);
        return;
    }
    for (rapidjson::SizeType i = 0; i < doc->Size(); ++i) {
        auto info = std::make_unique<SkMaterialInfo>();
        if (!info->initWithJson((*doc)[i], kFileName)) continue;
        int id = info->getID();
        // Assigning to an id already present frees the earlier row's object.
        m_mapMaterialInfos[id] = std::move(info);
    }
}

void SkMaterialTbl::clearTbl() { m_mapMaterialInfos.clear(); }

SkMaterialInfo* SkMaterialTbl::getMaterialInfoByID(int type) const {
    auto it = m_mapMaterialInfos.find(type);
    return it == m_mapMaterialInfos.end() ? nullptr : it->second.get();
}
