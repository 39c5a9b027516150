#pragma once
// The one place the game calls the system around it (the host activity on
// Android, kiln::Host everywhere).
#include <string>

#include "Common/Kel_tpls/Singleton.h"

class SDKHelper : public kel::Singleton<SDKHelper> {
public:
    // Opens the link outside the game (only http:// and https:// links go out).
    void openUrl(const char* url);
    // The host's own more-games page; on the desktop there is none (logged).
    void more();
    // Offers a saved photo for sharing.
    void share(const char* path);
    // A full writable path for a new photo; "" when the host has none.
    std::string getCaptureImgPath();
    // Makes a written photo visible in the gallery.
    void flushCapturePicture(const char* path);
    bool isNetConnected();
    // Local time as fourteen digits: YYYYMMDDhhmmss.
    std::string getCurrTime();
};
