#pragma once
// Parses each JSON file once and keeps the document for the rest of the run.
// The cache key is the file name exactly as passed to open().
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Common/Kel_tpls/Singleton.h"

class JsonReader : public kel::Singleton<JsonReader, kel::SingletonBase> {
public:
    ~JsonReader();

    // The parsed document of the file, or null when the file is missing, empty
    // or not valid JSON (logged with the file name; nothing is cached then).
    rapidjson::Document* open(const std::string& fileName);
    void purge(const std::string& fileName);
    void purgeAll();

    // How many documents are cached (tests).
    size_t cachedCount() const { return m_mapDocuments.size(); }

private:
    std::map<std::string, std::unique_ptr<rapidjson::Document>> m_mapDocuments;
};
