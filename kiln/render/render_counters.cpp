#include "kiln/render/render_counters.h"

namespace kiln {

RenderCounts& renderCounts() {
    static RenderCounts counts;
    return counts;
}

}  // namespace kiln
