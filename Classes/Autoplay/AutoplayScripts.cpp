#include "Autoplay/AutoplayScripts.h"

#include "Autoplay/Autoplayer.h"
#include "Autoplay/BakingScripts.h"
#include "Autoplay/CookingScripts.h"
#include "Autoplay/CutStirScripts.h"
#include "Autoplay/DecoratingScripts.h"
#include "Autoplay/FinishScripts.h"
#include "Autoplay/MashScripts.h"
#include "Autoplay/PromoScripts.h"
#include "Config/Player.h"

namespace AutoplayScripts {

// The array index is the scene number, so a scene added in between shifts the names after it.
// Numbers outside 0 to 12, including -1, give "start-up".
const char* sceneName(int scene) {
    static const char* names[] = {"MainWin",        "SecondLoadingWin", "DeskWin",      "SelectMaterial", "CutFruit",
                                  "StirWindow",     "SelectmojuWin",    "KaoxiangWin",  "SelectPanziWin", "ZhuangshiWin",
                                  "SelectCandleWin", "JiesuanWin",      "EatWin"};
    return scene >= 0 && scene <= 12 ? names[scene] : "start-up";
}

bool reportsSceneDone(int scene) {
    // Mashing may leave a screen (the back key, a Next it found): that is not the player finishing it.
    if (MashScripts::isMashing(scene)) return false;
    if (scene == 11) return !FinishScripts::cakeEaten();
    if (scene == 12) return FinishScripts::cakeEaten();
    return true;
}

// The title is also where a run starts, so the scene number alone is not enough: scene 0 ends the
// run once the cake is eaten.
bool isRunComplete(int scene) { return scene == 0 && FinishScripts::cakeEaten(); }

Autoplayer::Script script() {
    return {queueStepsForScene, sceneName, reportsSceneDone, isRunComplete, finalCakeLine};
}

std::string finalCakeLine() {
    // The line recorded at the eating takes precedence; the player's current cake is described
    // when none was recorded.
    const std::string& eaten = FinishScripts::cakeLineWhenEaten();
    return eaten.empty() ? Player::getInstance()->describeCake() : eaten;
}

void queueStepsForScene(Autoplayer& player, int scene) {
    MashScripts::queueMash(player, scene);
    switch (scene) {
        case -1:
        case 1:
            // Logo and loading screens move on by themselves.
            break;
        case 0:
            player.queue(Autoplayer::waitSeconds(1.0));
            player.queue(Autoplayer::tapWhenShown("Panel_start"));
            break;
        case 2:
            PromoScripts::queueMoreGamesVisit(player);
            CookingScripts::queueDeskSteps(player);
            break;
        case 3:
            CookingScripts::queuePouringSteps(player);
            break;
        case 4:
            CutStirScripts::queueCutSteps(player, player.seed());
            break;
        case 5:
            CutStirScripts::queueStirSteps(player, player.seed());
            break;
        case 6:
            BakingScripts::queueMouldSteps(player);
            break;
        case 7:
            BakingScripts::queueOvenSteps(player);
            break;
        case 8:
            BakingScripts::queuePlateSteps(player);
            break;
        case 9:
            DecoratingScripts::queueDecoratingSteps(player);
            break;
        case 10:
            DecoratingScripts::queueCandleSteps(player);
            break;
        case 11:
            FinishScripts::queueFinishedCakeSteps(player);
            break;
        case 12:
            FinishScripts::queueEatingSteps(player);
            break;
        default:
            // Screens still waiting for their gestures: their next button.
            player.queue(Autoplayer::waitSeconds(1.0));
            player.queue(Autoplayer::tapWhenShown("Button_Next"));
            break;
    }
}

}  // namespace AutoplayScripts
