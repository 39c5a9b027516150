#pragma once
// Where a decoration piece reports itself: made, touched (the other pieces'
// handles hide), falling off the cake, gone. The piece is handed one when it
// is made (DecorativeManager), so the piece need not know the list it is in.
class Decorative;

class DecorativeRegistry {
public:
    virtual ~DecorativeRegistry() = default;
    virtual void push(Decorative* piece) = 0;
    // Out of the list and off the screen.
    virtual void removeByObj(Decorative* piece) = 0;
    // Out of the list only.
    virtual void forget(Decorative* piece) = 0;
    virtual void hideAllDecChange() = 0;
};
