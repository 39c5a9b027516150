#pragma once
// A host for tests: remembers every call in order and gives the answers it was
// told to give. Nothing leaves the process.
#include <string>
#include <vector>

#include "kiln/platform/host.h"

namespace kiln {

class RecordingHost : public Host {
public:
    struct Call {
        std::string name;      // "openUrl", "shareFile", "newPhotoPath", "addPhotoToGallery", "isNetworkConnected"
        std::string argument;  // the URL or path; "" for calls without one
        bool operator==(const Call& other) const { return name == other.name && argument == other.argument; }
    };

    bool openUrl(const std::string& url) override;
    bool shareFile(const std::string& path) override;
    std::string newPhotoPath() override;
    void addPhotoToGallery(const std::string& path) override;
    bool isNetworkConnected() override;

    void setOpenUrlResult(bool result) { openUrlResult_ = result; }
    void setShareFileResult(bool result) { shareFileResult_ = result; }
    void setPhotoPath(const std::string& path) { photoPath_ = path; }
    void setNetworkConnected(bool connected) { networkConnected_ = connected; }

    const std::vector<Call>& calls() const { return calls_; }
    // The arguments of every call of that name, in order.
    std::vector<std::string> argumentsOf(const std::string& name) const;
    int countOf(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    bool openUrlResult_ = true;
    bool shareFileResult_ = true;
    std::string photoPath_;  // "" is what a host with no place for photos answers
    bool networkConnected_ = true;
};

}  // namespace kiln
