#pragma once
// Which part of the screen the photo shows. The frame is not the screen's
// shape (a tall phone, a tablet), so the photo is cut to the frame's shape
// rather than squeezed into it: as much of the screen as the frame's shape
// holds, moved to have the window's subject (the cake and the girl) at its
// middle. Where even that cuts into the subject (the tallest phones, where the
// cake stands far above the girl), it is made larger than the screen's width
// and the frame's paper shows at the sides: nothing the child made is cut off.
#include "kiln/base/geometry.h"

// The photo's part of a `screen` (design points, the origin at its bottom left),
// in whole points, shaped as `frame`. An empty `subject` stands for the whole screen.
kiln::Rect photoCrop(kiln::Size screen, kiln::Size frame, kiln::Rect subject);
