#include "kiln/events/notification_center.h"

#include <algorithm>

namespace kiln {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter();  // lives for the whole process
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    for (auto& o : observers_)
        if (!o->removed && o->target == target && o->name == name) {
            o->handler = std::move(handler);
            return;
        }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : observers_)
        if (o->target == target) o->removed = true;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keep(object);
    auto snapshot = observers_;
    for (auto& o : snapshot)
        if (!o->removed && o->name == name && o->handler) o->handler(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](auto& o) { return !o->removed && o->name == name; }));
}

}  // namespace kiln
