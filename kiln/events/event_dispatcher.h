#pragma once
// Sends touches and keys to listeners. Scene-graph listeners go front-most node
// first (the node drawn last); fixed-priority listeners with a negative priority
// go before them and those with a positive one after, lower numbers first.
// Listeners of a paused or not-running node are skipped.
#include <cstdint>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/core/listener_registry.h"
#include "kiln/events/event_listener.h"

namespace kiln {

class Node;

class EventDispatcher : public ListenerRegistry {
public:
    // The Director's dispatcher, installed as its listener registry on first use.
    static EventDispatcher& instance();

    // The scene touches go into: its draw order ranks the scene-graph
    // listeners. The Director hands over its running scene.
    void setScene(Node* scene) override { scene_ = scene; }
    Node* getScene() const { return scene_; }

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false) override;
    void removeAllEventListeners() override;
    size_t getListenerCount() const { return listeners_.size(); }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Touch input, in design points. Began/ended pairs per id.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    // Cancels every active touch (app going to the background).
    void cancelAllTouches();
    void dispatchKey(KeyCode key, bool pressed);
    bool hasActiveTouch() const { return !active_.empty(); }

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };
    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    std::vector<EventListener*> listenersInOrder(EventListener::Type type) const;
    bool isLive(const EventListener* listener) const;
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<ActiveTouch> active_;
    uint64_t nextOrder_ = 1;
    bool enabled_ = true;
    Node* scene_ = nullptr;  // not retained: the Director's running scene
};

}  // namespace kiln
