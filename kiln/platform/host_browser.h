#pragma once
// The host in a web browser. A link opens in a new tab (without a way back
// into the game's page); sharing a photo offers it as a download; photos are
// kept in the data folder's Pictures (the browser's IndexedDB); the network
// state is the browser's (navigator.onLine).
#include <set>
#include <string>

#include "kiln/platform/host.h"

namespace kiln {

class WebHost : public Host {
public:
    explicit WebHost(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    bool openUrl(const std::string& url) override;
    bool shareFile(const std::string& path) override;
    std::string newPhotoPath() override;
    void addPhotoToGallery(const std::string& path) override;
    bool isNetworkConnected() override;

private:
    std::string dataDir_;
    std::set<std::string> issuedPhotoPaths_;
};

}  // namespace kiln
