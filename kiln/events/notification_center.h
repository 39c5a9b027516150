#pragma once
// Named notifications between parts of the game that do not know each other.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/ref.h"

namespace kiln {

class NotificationCenter {
public:
    static NotificationCenter& instance();
    using Handler = std::function<void(Ref* object)>;

    // `target` identifies the observer for removal; one entry per (target, name).
    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // An observer added while posting hears from the next post on; one removed hears nothing more.
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    void compact();
    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;  // depth of postNotification calls under way
};

}  // namespace kiln
