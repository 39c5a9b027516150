#pragma once
// The decoration pieces on the decorating screen, in the order they were
// made. It keeps a reference to each listed piece (so a piece left listed when
// its screen goes is never a dangling pointer), hides the handles of the
// others when one is touched, and turns the pieces into Player's records.
#include <vector>

#include "Common/Kel_tpls/Singleton.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"

#include "Component/Decorative.h"
#include "Component/DecorativeRegistry.h"

class DecorativeManager : public kel::Singleton<DecorativeManager>, public DecorativeRegistry {
public:
    // Registers with Player: clearing the cake's decoration list clears the pieces too.
    DecorativeManager();
    ~DecorativeManager();

    void push(Decorative* piece) override;
    // Out of the list and off the screen (its actions and timers stop).
    void removeByObj(Decorative* piece) override;
    // Out of the list only: a falling piece is no longer on the cake, though
    // it is still seen falling.
    void forget(Decorative* piece) override;
    void clearAllDec();
    void hideAllDecChange() override;
    // The listed pieces become Player's decoration records (creation order;
    // cream bases, of which there are none among pieces, would go first).
    void recordDecorativeInfo();

    // The piece a two-finger gesture at `worldCentre` acts on: the one being
    // dragged, else the front-most whose picture is under the centre; null if none.
    Decorative* findPinchTarget(kiln::Vec2 worldCentre) const;
    // Scale and turn that piece; false when there is none.
    bool pinch(kiln::Vec2 worldCentre, float factor, float degrees);

    const std::vector<kiln::RefPtr<Decorative>>& getPieces() const { return m_vecDecorative; }
    size_t size() const { return m_vecDecorative.size(); }

private:
    std::vector<kiln::RefPtr<Decorative>> m_vecDecorative;
};
