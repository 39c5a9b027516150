#include "Json/JsonReader.h"

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"

JsonReader::~JsonReader() { purgeAll(); }

rapidjson::Document* JsonReader::open(const std::string& fileName) {
    auto it = m_mapDocuments.find(fileName);
    if (it != m_mapDocuments.end()) return it->second.get();

    kiln::FileUtils& files = kiln::FileUtils::instance();
    if (!files.isFileExist(fileName)) {
        kiln::logError("JsonReader: \"%s\" not found", fileName.c_str());
        return nullptr;
    }
    std::string text;
    bool read = files.readText(fileName, text, kiln::FileKind::Table);  // a failure is logged there
    if (!read || text.empty()) {
        if (read) kiln::logError("JsonReader: \"%s\" is empty", fileName.c_str());
        return nullptr;
    }
    auto document = std::make_unique<rapidjson::Document>();
    std::string error;
    if (!kiln::parseJsonDocument(*document, text, error)) {
        kiln::logError("JsonReader: \"%s\" is not valid JSON (%s)", fileName.c_str(), error.c_str());
        return nullptr;
    }
    rapidjson::Document* result = document.get();
    m_mapDocuments.emplace(fileName, std::move(document));
    return result;
}

// Destroys the document, so pointers open() gave for it must no longer be used.
void JsonReader::purge(const std::string& fileName) { m_mapDocuments.erase(fileName); }

void JsonReader::purgeAll() { m_mapDocuments.clear(); }
