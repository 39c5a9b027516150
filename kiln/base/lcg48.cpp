/*
 * Holds the one shared generator, built with seed 0 on first use.
 */
#include "kiln/base/lcg48.h"

namespace kiln {

Lcg48& gameRandom() {
    static Lcg48 generator;
    return generator;
}

}  // namespace kiln
