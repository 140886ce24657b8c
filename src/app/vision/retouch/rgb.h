#pragma once
// A colour as three reals on the 0..255 scale, the form the per-pixel colour rules work in.

namespace lumivare {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const Rgb &) const = default;
};

} // namespace lumivare
