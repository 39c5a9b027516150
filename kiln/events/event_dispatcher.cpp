#include "kiln/events/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

namespace kiln {

EventDispatcher& EventDispatcher::instance() {
    Director& director = Director::instance();
    auto* installed = dynamic_cast<EventDispatcher*>(director.getListenerRegistry());
    if (!installed) {
        auto made = std::make_unique<EventDispatcher>();
        installed = made.get();
        director.setListenerRegistry(std::move(made));
    }
    return *installed;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return makeAutoreleased<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logError("EventDispatcher: listener or node is null");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        logError("EventDispatcher: fixed priority listener needs a non-zero priority");
        return;
    }
    registerListener(listener, nullptr, priority);
}

// A listener holds one node or priority at a time, so a second registration is refused until it is
// removed. order_ grows with each registration and breaks ties when sorting.
void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener->registered_) {
        logError("EventDispatcher: listener is already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto& l : listeners_)
        if (l.get() == listener) listener->registered_ = false;
    compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto& l : listeners_)
        if (l->node_ == node) {
            // node_ is not retained, so it is cleared before the node can go away.
            l->registered_ = false;
            l->node_ = nullptr;
        }
    compact();
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    compact();
    // Swapped out so that active_ is already empty when the touches and their claimers are
    // released at the end of the scope. No Cancelled is sent.
    std::vector<ActiveTouch> touches;
    touches.swap(active_);
}

void EventDispatcher::compact() {
    // Listeners are released after the list is whole again: a listener's callable
    // may hold the last reference to a node whose destructor removes listeners here.
    std::vector<RefPtr<EventListener>> dead, alive;
    alive.reserve(listeners_.size());
    for (auto& l : listeners_) (l->registered_ ? alive : dead).push_back(std::move(l));
    listeners_.swap(alive);
    dead.clear();
}

// Fixed-priority listeners have no node and need only be registered and enabled.
bool EventDispatcher::isLive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    if (Node* node = listener->node_) return node->isRunning() && !node->isPaused();
    return true;
}

namespace {

// Visit order of the running scene: later = drawn on top.
void numberInDrawOrder(Node* node, uint32_t& counter, std::unordered_map<const Node*, uint32_t>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order: the loop stops at the first that is not
    // negative. With children A at -1 and B at 0, A gets 1, the node 2 and B 3, so B hears a touch
    // first.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(kids[i], counter, out);
    out[node] = ++counter;
    for (; i < kids.size(); ++i) numberInDrawOrder(kids[i], counter, out);
}

}  // namespace

// Returns raw pointers; callers wrap them in RefPtr before running a handler, which could release
// a listener. Priorities -5 and 2 with nodes ranked 1 and 3 give the order -5, rank 3, rank 1, 2.
std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    std::vector<EventListener*> negative, graph, positive;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !isLive(l.get())) continue;
        if (l->node_) graph.push_back(l.get());
        else if (l->fixedPriority_ < 0) negative.push_back(l.get());
        else positive.push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, uint32_t> order;
        uint32_t counter = 0;
        if (scene_) numberInDrawOrder(scene_, counter, order);
        auto rank = [&order](const EventListener* l) {
            auto it = order.find(l->node_);
            // Ranks start at 1, so 0 puts listeners whose node is outside the scene behind those
            // inside it.
            return it == order.end() ? 0u : it->second;
        };
        // Front-most first; for one node, the listener added last goes first.
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            uint32_t ra = rank(a), rb = rank(b);
            if (ra != rb) return ra > rb;
            return a->order_ > b->order_;
        });
    }
    negative.insert(negative.end(), graph.begin(), graph.end());
    negative.insert(negative.end(), positive.begin(), positive.end());
    return negative;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
    if (!enabled_) return;
    auto found = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.touch->getId() == id; });

    if (phase == TouchPhase::Began) {
        if (found != active_.end()) {
            // Its end was lost: those who claimed it hear it cancelled, then it starts afresh.
            dispatchTouch(TouchPhase::Cancelled, id, found->touch->getLocation());
            // The cancel handlers may have disabled the dispatcher. The nested call also erased
            // from active_, so found must not be used past here.
            if (!enabled_) return;
        }
        ActiveTouch active;
        active.touch = makeAutoreleased<Touch>();
        active.touch->begin(id, location);
        Event event;
        std::vector<RefPtr<EventListener>> snapshot;
        for (EventListener* l : listenersInOrder(EventListener::Type::TouchOneByOne)) snapshot.emplace_back(l);
        for (auto& l : snapshot) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l.get());
            // Checked again for each listener, since an earlier handler may have removed, disabled
            // or paused this one.
            if (!isLive(touchListener) || !touchListener->onTouchBegan) continue;
            if (touchListener->onTouchBegan(active.touch.get(), &event)) {
                active.claimers.emplace_back(touchListener);
                // Swallowing counts only together with a claim: a swallowing listener that returns
                // false lets the touch go on.
                if (touchListener->swallow_) break;
            }
            if (event.isStopped()) break;
        }
        // An unclaimed touch is not stored, so its moves and end find nothing and are dropped.
        if (!active.claimers.empty()) active_.push_back(std::move(active));
        return;
    }

    if (found == active_.end()) return;
    ActiveTouch active = *found;  // copy: handlers may start or end touches
    if (phase == TouchPhase::Moved) {
        active.touch->moveTo(location);
    } else {
        active.touch->moveTo(location);
        // Erased before the handlers run, so one that begins the same id again does not find the
        // old touch. The copy above shares the Touch and keeps the claimers alive.
        active_.erase(found);
    }
    Event event;
    for (auto& claimer : active.claimers) {
        // Does not use isLive: a claimer whose node is paused or stops running mid-touch still
        // hears the end and can clean up.
        if (!claimer->registered_ || !claimer->enabled_) continue;
        const auto& handler = phase == TouchPhase::Moved  ? claimer->onTouchMoved
                              : phase == TouchPhase::Ended ? claimer->onTouchEnded
                                                           : claimer->onTouchCancelled;
        if (handler) handler(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

// Works from a list of ids because dispatchTouch erases from active_. Each id is looked up again,
// as a handler may already have ended another touch.
void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (auto& t : active_) ids.push_back(t.touch->getId());
    for (int id : ids) {
        auto it = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.touch->getId() == id; });
        if (it != active_.end()) dispatchTouch(TouchPhase::Cancelled, id, it->touch->getLocation());
    }
}

// Keys have no claim: press and release are each sorted and filtered anew, so the listeners
// reached may differ between the two.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    std::vector<RefPtr<EventListener>> snapshot;
    for (EventListener* l : listenersInOrder(EventListener::Type::Keyboard)) snapshot.emplace_back(l);
    Event event;
    for (auto& l : snapshot) {
        auto* keyListener = static_cast<EventListenerKeyboard*>(l.get());
        if (!isLive(keyListener)) continue;
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace kiln
