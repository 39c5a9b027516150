#include "Promotion/AdController.h"

#include "kiln/base/log.h"

void AdController::requestAdinit() { kiln::logDebug("AdController::requestAdinit: the promotion feed is off"); }

AdResource* AdController::getCrossAd() { return nullptr; }

AdResource* AdController::getIconAd() { return nullptr; }
