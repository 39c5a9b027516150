#include "Windows/SecondLoadingWin.h"


SecondLoadingWin* SecondLoadingWin::create() { return createWindow<SecondLoadingWin>(); }

void SecondLoadingWin::growUpLoadingBar(float) {
    unschedule(kTimerKey);
    scenes().showNextScene();
}
