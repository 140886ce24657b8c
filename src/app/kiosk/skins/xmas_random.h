#pragma once

#include <cstdint>

namespace lumivare {

// The fixed-seed generator of the snow: caps and snowfall look the same on every run because
// each restarts it from its own seed. Unsigned arithmetic so that the multiplication wraps.
class XmasRandom {
public:
    explicit constexpr XmasRandom(std::uint32_t seed) : state_(seed) {}

    // The next value, from 0 to just under 1 (the divisor is 2^31 - 1, not 2^31).
    constexpr double next()
    {
        state_ = (state_ * 1103515245u + 12345u) & 0x7fffffffu;
        return double(state_) / 2147483647.0;
    }

private:
    std::uint32_t state_;
};

} // namespace lumivare
