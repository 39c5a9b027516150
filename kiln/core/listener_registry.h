#pragma once
// What the scene graph tells the keeper of input listeners (kiln/events'
// EventDispatcher, which sits above core): the scene that touches go into,
// a node that is gone, and a reset. Core knows the dispatcher only by this.
namespace kiln {

class Node;

class ListenerRegistry {
public:
    virtual ~ListenerRegistry() = default;
    // The scene whose draw order ranks scene-graph listeners (null: none runs).
    virtual void setScene(Node* scene) = 0;
    virtual void removeEventListenersForTarget(Node* node, bool recursive = false) = 0;
    virtual void removeAllEventListeners() = 0;
};

}  // namespace kiln
