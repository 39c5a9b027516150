#include "kiln/platform/host_browser.h"

#include <emscripten.h>

#include <ctime>
#include <filesystem>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {

std::unique_ptr<Host> makePlatformHost(const std::string& dataDir) {
    return std::make_unique<WebHost>(dataDir.empty() ? FileUtils::instance().writablePath() : dataDir);
}

bool WebHost::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        logWarning("openUrl: refused a link that is not an http:// or https:// address");
        return false;
    }
    // A blocked pop-up gives no window: said, not taken for success.
    int opened = EM_ASM_INT({
        try {
            return window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer') !== null ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }, url.c_str());
    // With noopener some browsers hand back null even though the tab opened.
    if (!opened) logInfo("openUrl: the browser gave no new tab back (it may have blocked it)");
    return true;
}

bool WebHost::shareFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        logWarning("shareFile: %s does not exist", path.c_str());
        return false;
    }
    std::string name = std::filesystem::path(path).filename().string();
    int ok = EM_ASM_INT({
        try {
            var bytes = FS.readFile(UTF8ToString($0));
            var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
            var a = document.createElement('a');
            a.href = url;
            a.download = UTF8ToString($1);
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
            return 1;
        } catch (e) {
            console.warn('shareFile: ' + e);
            return 0;
        }
    }, path.c_str(), name.c_str());
    if (!ok) logWarning("shareFile: the browser could not offer %s as a download", path.c_str());
    return ok != 0;
}

std::string WebHost::newPhotoPath() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return newPhotoPathIn((std::filesystem::path(dataDir_) / "Pictures").string(), local, issuedPhotoPaths_);
}

void WebHost::addPhotoToGallery(const std::string& path) {
    // The photo stays in the page's own storage; sharing offers it as a download.
    logInfo("photo saved to %s", path.c_str());
}

bool WebHost::isNetworkConnected() {
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
}

}  // namespace kiln
