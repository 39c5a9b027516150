#include "Windows/SecondLoadingWin.h"

#include "Scene/SceneManager.h"

SecondLoadingWin* SecondLoadingWin::create() { return createWindow<SecondLoadingWin>(); }

void SecondLoadingWin::growUpLoadingBar(float) {
    unschedule("growUpLoadingBar");
    SceneManager::getInstance()->showNextScene();
}
