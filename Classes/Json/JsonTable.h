#pragma once
// A table file of the game: a JSON array of rows, each read into a record and
// kept by its ID (the messages, the window layouts, the candles, the
// ingredients). Read through JsonReader, so each file is parsed once.
#include <map>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Json/JsonReader.h"
#include "kiln/base/log.h"

template <class Info>
class JsonTable {
public:
    // Empties the table and reads `fileName` again. `readRow(row, index)` makes
    // a record (with getID()) or null for a row it cannot use (it logs why; the
    // row is skipped). A later row with the same ID replaces the earlier one. A
    // missing or broken file (the reader logs it) or a document that is not an
    // array (logged, "no <what>") leaves the table empty.
    template <class ReadRow>
    void load(const char* fileName, const char* what, ReadRow readRow) {
        m_mapRows.clear();
        rapidjson::Document* doc = JsonReader::getInstance()->open(fileName);
        if (!doc) return;
        if (!doc->IsArray()) {
            kiln::logError("%s: the document is not an array; no %s", fileName, what);
            return;
        }
        for (rapidjson::SizeType i = 0; i < doc->Size(); ++i) {
            std::unique_ptr<Info> info = readRow((*doc)[i], i);
            if (!info) continue;
            int id = info->getID();
            m_mapRows[id] = std::move(info);
        }
    }
    void clear() { m_mapRows.clear(); }

    // The record of that ID, or null.
    Info* find(int id) const {
        auto it = m_mapRows.find(id);
        return it == m_mapRows.end() ? nullptr : it->second.get();
    }
    size_t size() const { return m_mapRows.size(); }
    // The IDs of the rows, in order.
    std::vector<int> ids() const {
        std::vector<int> ids;
        for (const auto& row : m_mapRows) ids.push_back(row.first);
        return ids;
    }

private:
    std::map<int, std::unique_ptr<Info>> m_mapRows;
};
