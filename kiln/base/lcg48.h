#pragma once
// The 48-bit linear congruential generator of the C library's drand48 family,
// written out so that every platform draws the same sequence for the same seed.
#include <cstdint>

namespace kiln {

class Lcg48 {
public:
    Lcg48() { seed(0); }
    explicit Lcg48(long seedValue) { seed(seedValue); }

    // Like srand48: the high 32 bits of the state from the seed, low 16 bits 0x330E.
    void seed(long seedValue) {
        state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330Eu) & kMask;
    }
    // Like lrand48: a non-negative value in [0, 2^31).
    long next() {
        advance();
        return static_cast<long>(state_ >> 17);
    }
    // Like drand48: a double in [0, 1).
    double nextDouble() {
        advance();
        return static_cast<double>(state_) / static_cast<double>(kMask + 1);
    }

private:
    static constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;
    void advance() { state_ = (state_ * 0x5DEECE66DULL + 0xBULL) & kMask; }
    uint64_t state_ = 0;
};

// The process-wide generator the game draws from (seeded by --seed).
Lcg48& gameRandom();

}  // namespace kiln
