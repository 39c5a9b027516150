#pragma once
// Every action family in one include.
#include "kiln/core/action.h"
#include "kiln/actions/composite_actions.h"
#include "kiln/actions/ease_actions.h"
#include "kiln/actions/instant_actions.h"
#include "kiln/actions/look_actions.h"
#include "kiln/actions/transform_actions.h"
