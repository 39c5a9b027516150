/*
 * Passes the game's system requests straight to the current kiln::Host; null strings are dropped
 * here, so the host is not called for them. getCurrTime alone works without the host.
 */
#include "Jni/SDKHelper.h"

#include <ctime>
#include <cstdio>

#include "kiln/base/log.h"
#include "kiln/platform/host.h"

void SDKHelper::openUrl(const char* url) {
    if (!url) return;
    kiln::logDebug("SDKHelper::openUrl");
    kiln::Host::current().openUrl(url);
}

void SDKHelper::more() { kiln::logInfo("SDKHelper::more: no more-games page on this platform"); }

void SDKHelper::share(const char* path) {
    if (!path) return;
    kiln::Host::current().shareFile(path);
}

std::string SDKHelper::getCaptureImgPath() { return kiln::Host::current().newPhotoPath(); }

void SDKHelper::flushCapturePicture(const char* path) {
    if (!path) return;
    kiln::Host::current().addPhotoToGallery(path);
}

bool SDKHelper::isNetConnected() { return kiln::Host::current().isNetworkConnected(); }

std::string SDKHelper::getCurrTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {0};
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 0 print as 199901; the zero padding
    // keeps stamps in time order when sorted as text.
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}
