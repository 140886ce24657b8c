#pragma once
// The look kernel eight pixels at a time with AVX2 gathers (x86-64 only; chosen at run time).
// The same whole-number sums and the same double blend as the one-pixel kernel, so the bytes
// are the same.

#include <array>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#define LUMIVARE_LOOK_WIDE 1
#else
#define LUMIVARE_LOOK_WIDE 0
#endif

namespace lumivare {

#if LUMIVARE_LOOK_WIDE
// Changes the first pixels of the run in whole groups of eight and answers how many it did (the
// caller does the rest). cells: the cell index of each level; after: per channel (blue, green,
// red) the level each result becomes, or none.
int lookWide(std::uint8_t *pixel, int count, int size, const std::uint16_t *samples, const int *cells, double amount,
             double scale, const std::array<std::int32_t, 256> *after);
#endif

} // namespace lumivare
