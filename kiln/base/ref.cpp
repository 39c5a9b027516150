#include "kiln/base/ref.h"

#include <algorithm>

#include "kiln/base/log.h"

namespace kiln {

void Ref::release() {
    if (refs_ <= 0) {
        logError("Ref::release on an object with no references left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: what is still waiting for a drain when the process ends
    // (a test that never ran a frame) stays reachable, and objects released
    // during exit can still autorelease.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those
    // wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace kiln
