/*
 * Moves groups of eight BGR pixels towards the colours of a look table, with whole-number lanes
 * for the interpolation and doubles for the final blend. Each pass spreads 24 bytes into 32-bit
 * blue, green and red levels, finds the grid cell and the fractions within it, and sorts the
 * fractions with orderPair to pick the tetrahedron. The four weighted corners are summed per
 * channel and blendLevels mixes each sum with the old level. The functions are compiled for AVX2
 * whatever the rest of the build targets, so the processor must be checked before the call.
 */
#include "engine/pixels/look_wide.h"

#if LUMIVARE_LOOK_WIDE

#include <immintrin.h>

namespace lumivare {

namespace {

// Exchanges the lanes of (a, da) and (b, db) where b > a, so that a holds the larger: the
// compare-and-swap of the one-pixel kernel, which leaves ties as they are.
__attribute__((target("avx2"))) inline void orderPair(__m256i &a, __m256i &da, __m256i &b, __m256i &db)
{
    // The comparison fills a whole 32-bit lane with ones or zeros, so the byte-wise blends below
    // move complete lanes.
    const __m256i swap = _mm256_cmpgt_epi32(b, a);
    const __m256i high = _mm256_blendv_epi8(a, b, swap), low = _mm256_blendv_epi8(b, a, swap);
    const __m256i highStep = _mm256_blendv_epi8(da, db, swap), lowStep = _mm256_blendv_epi8(db, da, swap);
    a = high;
    b = low;
    da = highStep;
    db = lowStep;
}

// One channel's blend of eight pixels: the old level kept by 1 - amount plus a half, plus the
// weighted sum scaled, truncated and capped at 255, all in doubles as the one-pixel kernel.
__attribute__((target("avx2"))) inline __m256i blendLevels(__m256i old, __m256i sum, __m256d amount, __m256d scale)
{
    // The order of these operations decides how the doubles round, so it has to match the
    // one-pixel kernel. Example: old level 100, amount 0.5 and a sum of 255 x 51400 give 50.5 +
    // 100 = 150.5, truncated to 150.
    const __m256d half = _mm256_set1_pd(0.5);
    __m128i out[2];
    // A 256-bit register holds four doubles, so the eight lanes go through in two halves.
    for (int part = 0; part < 2; ++part) {
        const __m128i oldPart = part == 0 ? _mm256_castsi256_si128(old) : _mm256_extracti128_si256(old, 1);
        const __m128i sumPart = part == 0 ? _mm256_castsi256_si128(sum) : _mm256_extracti128_si256(sum, 1);
        const __m256d v = _mm256_cvtepi32_pd(oldPart);
        const __m256d kept = _mm256_add_pd(_mm256_sub_pd(v, _mm256_mul_pd(v, amount)), half);
        const __m256d value = _mm256_add_pd(kept, _mm256_mul_pd(_mm256_cvtepi32_pd(sumPart), scale));
        out[part] = _mm256_cvttpd_epi32(value);
    }
    const __m256i levels = _mm256_inserti128_si256(_mm256_castsi128_si256(out[0]), out[1], 1);
    // With amount in 0..1 neither term is negative, so the upper end alone needs a cap. It also
    // keeps the result a valid index into a 256-entry after table.
    return _mm256_min_epi32(levels, _mm256_set1_epi32(255));
}

} // namespace

// cells needs 256 entries, each at most size - 2, because the far corner lies one grid step
// further along every axis. scale must already contain amount, as the weighted sum is multiplied
// by it alone.
__attribute__((target("avx2"))) int lookWide(std::uint8_t *pixel, int count, int size, const std::uint16_t *samples,
                                             const int *cells, double amount, double scale,
                                             const std::array<std::int32_t, 256> *after)
{
    const int n = size;
    // Distances in samples, not bytes, between grid neighbours along each axis. For n = 33 they
    // are 3, 99 and 3267, and farCorner is their sum, 3369.
    const __m256i strideR = _mm256_set1_epi32(3), strideG = _mm256_set1_epi32(3 * n),
                  strideB = _mm256_set1_epi32(3 * n * n);
    const __m256i scaleLevel = _mm256_set1_epi32(n - 1), full = _mm256_set1_epi32(255),
                  low16 = _mm256_set1_epi32(0xFFFF);
    const __m256i farCorner = _mm256_set1_epi32(3 + 3 * n + 3 * n * n);
    const __m256d vAmount = _mm256_set1_pd(amount), vScale = _mm256_set1_pd(scale);
    // Bytes of eight BGR pixels (24) to the blue, green and red of each.
    const __m128i blueLow = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // An index of -1 yields a zero byte, so the two shuffles can be joined with OR. The blues of
    // pixels 6 and 7 are bytes 18 and 21 of the group, which are bytes 2 and 5 of the second load.
    const __m128i blueHigh = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i greenLow = _mm_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i greenHigh = _mm_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i redLow = _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i redHigh = _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    const auto *base = reinterpret_cast<const int *>(samples);

    int x = 0;
    for (; x + 8 <= count; x += 8, pixel += 24) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixel));
        // Loads just eight bytes: 16 + 8 is the whole group, and nothing past the last pixel is
        // read.
        const __m128i rest = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pixel + 16));
        const __m256i b =
            _mm256_cvtepu8_epi32(_mm_or_si128(_mm_shuffle_epi8(first, blueLow), _mm_shuffle_epi8(rest, blueHigh)));
        const __m256i g =
            _mm256_cvtepu8_epi32(_mm_or_si128(_mm_shuffle_epi8(first, greenLow), _mm_shuffle_epi8(rest, greenHigh)));
        const __m256i r =
            _mm256_cvtepu8_epi32(_mm_or_si128(_mm_shuffle_epi8(first, redLow), _mm_shuffle_epi8(rest, redHigh)));

        const __m256i cellR = _mm256_i32gather_epi32(cells, r, 4);
        const __m256i cellG = _mm256_i32gather_epi32(cells, g, 4);
        const __m256i cellB = _mm256_i32gather_epi32(cells, b, 4);
        // Fractions in 255ths: what is left of (n - 1) v after the cell.
        __m256i high = _mm256_sub_epi32(_mm256_mullo_epi32(r, scaleLevel), _mm256_mullo_epi32(cellR, full));
        // Example with n = 33: level 100 gives 100 x 32 = 3200; in cell 12 that leaves 3200 - 3060
        // = 140.
        __m256i middle = _mm256_sub_epi32(_mm256_mullo_epi32(g, scaleLevel), _mm256_mullo_epi32(cellG, full));
        __m256i lowest = _mm256_sub_epi32(_mm256_mullo_epi32(b, scaleLevel), _mm256_mullo_epi32(cellB, full));
        const __m256i c000 =
            _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(cellR, strideR), _mm256_mullo_epi32(cellG, strideG)),
                             _mm256_mullo_epi32(cellB, strideB));
        __m256i highStep = strideR, middleStep = strideG, lowStep = strideB;
        // Three exchanges sort the fractions in descending order, each taking its axis step along.
        // Fractions r 40, g 200, b 90 become 200, 90, 40 with the steps green, blue, red.
        orderPair(high, highStep, middle, middleStep);
        orderPair(middle, middleStep, lowest, lowStep);
        orderPair(high, highStep, middle, middleStep);
        const __m256i c1 = _mm256_add_epi32(c000, highStep), c2 = _mm256_add_epi32(c1, middleStep);
        const __m256i c3 = _mm256_add_epi32(c000, farCorner);
        // The weights add up to 255; fractions 200, 90, 40 give 55, 110, 50 and 40. Equal
        // fractions make the weight between them zero, so the order of tied axes does not change
        // the sum.
        const __m256i w0 = _mm256_sub_epi32(full, high), w1 = _mm256_sub_epi32(high, middle);
        const __m256i w2 = _mm256_sub_epi32(middle, lowest), w3 = lowest;

        // Each corner's red and green as one 32-bit read at its sample, green and blue at the
        // next: no read beyond the table's last sample.
        __m256i red = _mm256_setzero_si256(), green = _mm256_setzero_si256(), blue = _mm256_setzero_si256();
        const __m256i corners[4] = {c000, c1, c2, c3};
        const __m256i weights[4] = {w0, w1, w2, w3};
        for (int k = 0; k < 4; ++k) {
            const __m256i redGreen = _mm256_i32gather_epi32(base, corners[k], 2);
            const __m256i greenBlue =
                _mm256_i32gather_epi32(base, _mm256_add_epi32(corners[k], _mm256_set1_epi32(1)), 2);
            // On little-endian x86 the first sample of a pair is the low half. The logical shifts
            // keep samples above 32767 positive, and a full sum is at most 255 x 65535, well
            // within 32 bits.
            red = _mm256_add_epi32(red, _mm256_mullo_epi32(weights[k], _mm256_and_si256(redGreen, low16)));
            green = _mm256_add_epi32(green, _mm256_mullo_epi32(weights[k], _mm256_srli_epi32(redGreen, 16)));
            blue = _mm256_add_epi32(blue, _mm256_mullo_epi32(weights[k], _mm256_srli_epi32(greenBlue, 16)));
        }

        // Blue, green, red: the order of both the after tables and the bytes of a pixel.
        __m256i levels[3] = {blendLevels(b, blue, vAmount, vScale), blendLevels(g, green, vAmount, vScale),
                             blendLevels(r, red, vAmount, vScale)};
        if (after)
            for (int c = 0; c < 3; ++c)
                levels[c] = _mm256_i32gather_epi32(after[c].data(), levels[c], 4);
        // The aligned store below requires this 32-byte alignment.
        alignas(32) std::int32_t out[3][8];
        for (int c = 0; c < 3; ++c)
            _mm256_store_si256(reinterpret_cast<__m256i *>(out[c]), levels[c]);
        for (int i = 0; i < 8; ++i) {
            pixel[3 * i] = static_cast<std::uint8_t>(out[0][i]);
            pixel[3 * i + 1] = static_cast<std::uint8_t>(out[1][i]);
            pixel[3 * i + 2] = static_cast<std::uint8_t>(out[2][i]);
        }
    }
    // A multiple of eight, and 0 for runs shorter than that: a count of 20 answers 16 and leaves
    // four pixels.
    return x;
}

} // namespace lumivare

#endif
