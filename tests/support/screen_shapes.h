#pragma once
// The phone and tablet shapes every screen is checked at: the design 2:3, a
// 3:4 tablet and phones from 9:16 to 9:21. Each case sets the design size for
// the screen; the tests put 640 x 960 back when they end.
#include <vector>

namespace game_test {

struct ScreenShape {
    const char* name;
    float w, h;
};

inline const std::vector<ScreenShape>& screenShapes() {
    static const std::vector<ScreenShape> shapes = {{"2:3", 640, 960},      {"3:4 tablet", 1536, 2048},
                                                    {"9:16", 720, 1280},    {"9:19.5", 1080, 2340},
                                                    {"9:20", 1440, 3200},   {"9:21", 1080, 2520}};
    return shapes;
}

}  // namespace game_test
