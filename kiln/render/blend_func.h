#pragma once
// A GL blend factor pair. Textures are premultiplied, so the default is (ONE, ONE_MINUS_SRC_ALPHA).
#include <cstdint>

namespace kiln {

struct BlendFunc {
    uint32_t src = 1;       // GL_ONE
    uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    bool operator!=(BlendFunc o) const { return !(*this == o); }
    static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }  // SRC_ALPHA, ONE
    static constexpr BlendFunc disabled() { return {1, 0}; }       // ONE, ZERO
};

}  // namespace kiln
