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
            if (posting_ == 0) {
                o->handler = std::move(handler);
                return;
            }
            // Its handler may be the one running now: the old entry ends, a new one
            // hears from the next post on.
            o->removed = true;
            break;
        }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : observers_)
        if (o->target == target) o->removed = true;
    compact();
}

void NotificationCenter::compact() {
    // Handlers are destroyed after the list is whole again: one may hold the last
    // reference to an observer that removes itself here from its destructor.
    std::vector<std::shared_ptr<Observer>> dead, alive;
    for (auto& o : observers_) (o->removed ? dead : alive).push_back(std::move(o));
    observers_.swap(alive);
    dead.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keep(object);
    auto snapshot = observers_;
    ++posting_;
    for (auto& o : snapshot)
        if (!o->removed && o->name == name && o->handler) o->handler(object);
    --posting_;
    auto removed = [](const std::shared_ptr<Observer>& o) { return o->removed; };
    if (posting_ == 0 && std::any_of(observers_.begin(), observers_.end(), removed)) compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](auto& o) { return !o->removed && o->name == name; }));
}

}  // namespace kiln
