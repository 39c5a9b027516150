#pragma once
// The cross-promotion feed. Until the feed is built, it has no entries: both
// queries answer null and the title icon and the menu bar's more button stay hidden.
#include <string>

#include "Common/Kel_tpls/Singleton.h"

class AdResource {
public:
    AdResource() = default;
    AdResource(std::string icon, std::string clickUrl, std::string tips, std::string localIcon)
        : m_strIcon(std::move(icon)), m_strClickUrl(std::move(clickUrl)), m_strTips(std::move(tips)),
          m_strLocalIcon(std::move(localIcon)) {}
    virtual ~AdResource() = default;
    virtual const std::string& getIcon() const { return m_strIcon; }
    virtual void setIcon(const std::string& v) { m_strIcon = v; }
    virtual const std::string& getClickUrl() const { return m_strClickUrl; }
    virtual void setClickUrl(const std::string& v) { m_strClickUrl = v; }
    virtual const std::string& getTips() const { return m_strTips; }
    virtual void setTips(const std::string& v) { m_strTips = v; }
    virtual const std::string& getLocalIcon() const { return m_strLocalIcon; }
    virtual void setLocalIcon(const std::string& v) { m_strLocalIcon = v; }

private:
    std::string m_strIcon, m_strClickUrl, m_strTips, m_strLocalIcon;
};

class AdController : public kel::Singleton<AdController> {
public:
    // Sends the two list requests (none yet: the feed is off).
    void requestAdinit();
    // One entry of the more-games / icon list whose picture is on the device,
    // or null. The controller keeps the entry until the next query.
    AdResource* getCrossAd();
    AdResource* getIconAd();
};
