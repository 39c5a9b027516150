/*
 * Records each host call with its argument in calls_ and then returns a preset answer, so a call
 * that is told to fail is recorded as well. argumentsOf and countOf search that shared record by
 * exact name.
 */
#include "kiln/platform/host_recording.h"

namespace kiln {

bool RecordingHost::openUrl(const std::string& url) {
    calls_.push_back({"openUrl", url});
    return openUrlResult_;
}

bool RecordingHost::shareFile(const std::string& path) {
    calls_.push_back({"shareFile", path});
    return shareFileResult_;
}

std::string RecordingHost::newPhotoPath() {
    // The preset path comes back unchanged on every call; no new name is made.
    calls_.push_back({"newPhotoPath", ""});
    return photoPath_;
}

void RecordingHost::addPhotoToGallery(const std::string& path) { calls_.push_back({"addPhotoToGallery", path}); }

bool RecordingHost::isNetworkConnected() {
    calls_.push_back({"isNetworkConnected", ""});
    return networkConnected_;
}

std::vector<std::string> RecordingHost::argumentsOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        if (c.name == name) out.push_back(c.argument);
    }
    return out;
}

int RecordingHost::countOf(const std::string& name) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Call& c : calls_) count += c.name == name;
    return count;
}

}  // namespace kiln
