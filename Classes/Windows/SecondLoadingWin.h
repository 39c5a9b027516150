#pragma once
// The second loading window (window 2, scene 1): the same layout, dots and
// cupcake as the first one, leading from the title to the fridge desk.
#include "Windows/LoadingWin.h"

class SecondLoadingWin : public LoadingWin {
public:
    static SecondLoadingWin* create();

    // Goes on to the next scene (the fridge desk), not to the title.
    void growUpLoadingBar(float dt) override;
};
