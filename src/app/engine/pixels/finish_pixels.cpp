// The per-pixel changes of grain, vignette and clarity on 8-bit BGR bands, sixteen pixels at a
// time with OpenCV's universal intrinsics. Each repeats the float round trip of its definition
// operation for operation (no fused multiply-add, rounding half to even, saturating), so the
// bytes are those of the float code.
#include "engine/pixels/effects.h"

#include "engine/pixels/band_resize.h"

#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <cstdint>

namespace lumivare {

namespace {

// A float level rounded half to even and saturated to 0..255, as convertTo to CV_8U does.
inline std::uint8_t toLevel(float value)
{
    return cv::saturate_cast<std::uint8_t>(value);
}

#if CV_SIMD128
// Sixteen float levels (four vectors) rounded and saturated into bytes.
inline cv::v_uint8x16 toLevels(const cv::v_float32x4 &a, const cv::v_float32x4 &b, const cv::v_float32x4 &c,
                               const cv::v_float32x4 &d)
{
    return cv::v_pack_u(cv::v_pack(cv::v_round(a), cv::v_round(b)), cv::v_pack(cv::v_round(c), cv::v_round(d)));
}

// Sixteen bytes as four float vectors.
inline void toFloats(const cv::v_uint8x16 &bytes, cv::v_float32x4 out[4])
{
    cv::v_uint16x8 low, high;
    cv::v_expand(bytes, low, high);
    cv::v_uint32x4 a, b, c, d;
    cv::v_expand(low, a, b);
    cv::v_expand(high, c, d);
    out[0] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(a));
    out[1] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(b));
    out[2] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(c));
    out[3] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(d));
}
#endif

} // namespace

void Finish::addGrain(cv::Mat &band, const cv::Mat &grainBand)
{
    CV_Assert(band.type() == CV_8UC3 && grainBand.type() == CV_8U && band.size() == grainBand.size());
    for (int y = 0; y < band.rows; ++y) {
        std::uint8_t *pixel = band.ptr<std::uint8_t>(y);
        const std::uint8_t *grain = grainBand.ptr<std::uint8_t>(y);
        int x = 0;
#if CV_SIMD128
        // p + g - 128 saturated, as a saturating add of max(g - 128, 0) and a saturating
        // subtraction of max(128 - g, 0): one of the two is 0.
        const cv::v_uint8x16 middle = cv::v_setall_u8(128);
        for (; x + 16 <= band.cols; x += 16) {
            const cv::v_uint8x16 g = cv::v_load(grain + x);
            const cv::v_uint8x16 up = g - middle, down = middle - g; // saturating
            cv::v_uint8x16 b, gr, r;
            cv::v_load_deinterleave(pixel + 3 * x, b, gr, r);
            cv::v_store_interleave(pixel + 3 * x, (b + up) - down, (gr + up) - down, (r + up) - down);
        }
#endif
        for (; x < band.cols; ++x) {
            const int shift = grain[x] - 128;
            for (int c = 0; c < 3; ++c)
                pixel[3 * x + c] = static_cast<std::uint8_t>(std::clamp(pixel[3 * x + c] + shift, 0, 255));
        }
    }
}

void Finish::weighVignette(cv::Mat &band, const cv::Mat &weightBand)
{
    CV_Assert(band.type() == CV_8UC3 && weightBand.type() == CV_16U && band.size() == weightBand.size());
    // The photo and the weight as floats (the weight times 2^-14, exact), then one float
    // product per channel.
    constexpr float kUnitWeight = 1.0f / 16384.0f;
    for (int y = 0; y < band.rows; ++y) {
        std::uint8_t *pixel = band.ptr<std::uint8_t>(y);
        const std::uint16_t *weight = weightBand.ptr<std::uint16_t>(y);
        int x = 0;
#if CV_SIMD128
        const cv::v_float32x4 unit = cv::v_setall_f32(kUnitWeight);
        for (; x + 16 <= band.cols; x += 16) {
            cv::v_float32x4 w[4];
            for (int half = 0; half < 2; ++half) {
                cv::v_uint32x4 a, b;
                cv::v_expand(cv::v_load(weight + x + 8 * half), a, b);
                w[2 * half] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(a)) * unit;
                w[2 * half + 1] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(b)) * unit;
            }
            cv::v_uint8x16 channel[3];
            cv::v_load_deinterleave(pixel + 3 * x, channel[0], channel[1], channel[2]);
            for (cv::v_uint8x16 &levels : channel) {
                cv::v_float32x4 p[4];
                toFloats(levels, p);
                levels = toLevels(p[0] * w[0], p[1] * w[1], p[2] * w[2], p[3] * w[3]);
            }
            cv::v_store_interleave(pixel + 3 * x, channel[0], channel[1], channel[2]);
        }
#endif
        for (; x < band.cols; ++x) {
            const float w = static_cast<float>(weight[x]) * kUnitWeight;
            for (int c = 0; c < 3; ++c)
                pixel[3 * x + c] = toLevel(static_cast<float>(pixel[3 * x + c]) * w);
        }
    }
}

void Finish::addClarity(cv::Mat &band, const cv::Mat &baseBand, double amount)
{
    CV_Assert(band.type() == CV_8UC3 && baseBand.type() == CV_8U && band.size() == baseBand.size());
    // The float steps of the definition in their order, each rounded to float as OpenCV's
    // convertTo, subtract, multiply (scale first) and add round them.
    const auto unit = static_cast<float>(0.00392156862745098); // 1 / 255
    const auto deltaScale = static_cast<float>(amount * 0.8 * 255.0);
    for (int y = 0; y < band.rows; ++y) {
        std::uint8_t *pixel = band.ptr<std::uint8_t>(y);
        const std::uint8_t *base = baseBand.ptr<std::uint8_t>(y);
        int x = 0;
#if CV_SIMD128
        const cv::v_float32x4 vUnit = cv::v_setall_f32(unit), vScale = cv::v_setall_f32(deltaScale);
        const cv::v_float32x4 one = cv::v_setall_f32(1.0f), four = cv::v_setall_f32(4.0f);
        // cvtColor's grey weights; in floats every sum is a whole number below 2^24, so exact.
        const cv::v_float32x4 blueWeight = cv::v_setall_f32(3735), greenWeight = cv::v_setall_f32(19235);
        const cv::v_float32x4 redWeight = cv::v_setall_f32(9798), half = cv::v_setall_f32(1 << 14);
        const cv::v_float32x4 greyUnit = cv::v_setall_f32(1.0f / (1 << 15));
        for (; x + 16 <= band.cols; x += 16) {
            cv::v_uint8x16 channel[3];
            cv::v_load_deinterleave(pixel + 3 * x, channel[0], channel[1], channel[2]);
            cv::v_float32x4 p[3][4], b[4], delta[4];
            for (int c = 0; c < 3; ++c)
                toFloats(channel[c], p[c]);
            toFloats(cv::v_load(base + x), b);
            for (int i = 0; i < 4; ++i) {
                const cv::v_float32x4 weighted =
                    p[0][i] * blueWeight + p[1][i] * greenWeight + p[2][i] * redWeight + half;
                const cv::v_float32x4 grey = cv::v_cvt_f32(cv::v_floor(weighted * greyUnit));
                const cv::v_float32x4 lum = grey * vUnit, blur = b[i] * vUnit;
                const cv::v_float32x4 detail = lum - blur, inverse = one - lum;
                const cv::v_float32x4 weight = (four * lum) * inverse;
                delta[i] = (vScale * detail) * weight;
            }
            for (int c = 0; c < 3; ++c)
                channel[c] = toLevels(p[c][0] + delta[0], p[c][1] + delta[1], p[c][2] + delta[2], p[c][3] + delta[3]);
            cv::v_store_interleave(pixel + 3 * x, channel[0], channel[1], channel[2]);
        }
#endif
        for (; x < band.cols; ++x) {
            std::uint8_t *bgr = pixel + 3 * x;
            const float lum = static_cast<float>(greyLevel(bgr[0], bgr[1], bgr[2])) * unit;
            const float blur = static_cast<float>(base[x]) * unit;
            const float detail = lum - blur;
            const float inverse = 1.0f - lum;
            const float weight = (4.0f * lum) * inverse;
            const float delta = (deltaScale * detail) * weight;
            for (int c = 0; c < 3; ++c)
                bgr[c] = toLevel(static_cast<float>(bgr[c]) + delta);
        }
    }
}

} // namespace lumivare
