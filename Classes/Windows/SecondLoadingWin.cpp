/*
 * Stops the loading timer on its first tick, then moves to the next scene.
 */
#include "Windows/SecondLoadingWin.h"

#include "Scene/SceneManager.h"

SecondLoadingWin* SecondLoadingWin::create() { return createWindow<SecondLoadingWin>(); }

void SecondLoadingWin::growUpLoadingBar(float) {
    unschedule(kTimerKey);
    SceneManager::getInstance()->showNextScene();
}
