/*
 * Builds look tables from .cube text, from the program's own byte format or from a colour
 * function, and blends them onto images. The builders turn their input into 16-bit samples with
 * red varying fastest and pass them to the constructor, which refuses a size or count that does
 * not fit. parseCube gathers plain numbers first and scales them after the last line, so the
 * domain lines may stand anywhere. applyInPlace prepares one LookStep and shares it, read-only,
 * between the stripes it hands to the thread pool.
 */
#include "engine/pixels/lut3d.h"

#include "engine/pixels/look_step.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace lumivare {

namespace {

// Clamps before scaling, so the rounded value fits 16 bits. Example: 0.5 becomes 32767.5, which
// lround takes away from zero to 32768.
std::uint16_t toSample(double unit)
{
    if (!(unit > 0.0)) // also NaN
        return 0;
    if (unit >= 1.0)
        return 65535;
    return static_cast<std::uint16_t>(std::lround(unit * 65535.0));
}

// A fixed set of characters, so the result does not depend on the locale and is defined for
// negative char values too.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words are views into the caller's characters and must not outlive them. A run of blanks
// separates like a single one, and a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            result.push_back(line.substr(start, i - start));
    }
    return result;
}

// Changes ASCII letters alone, which is enough to match the keywords in any case.
std::string upper(std::string_view word)
{
    std::string result(word);
    for (char &c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// A leading '+' is allowed; infinities and NaN are not numbers here.
std::string_view withoutPlus(std::string_view word)
{
    // std::from_chars does not accept a plus sign, so one is removed. "+-5" and "++5" keep theirs
    // and therefore fail.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+')
        word.remove_prefix(1);
    return word;
}

std::optional<double> readReal(std::string_view word)
{
    word = withoutPlus(word);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "0.5x" is refused. from_chars does read "inf" and "nan",
    // hence the separate test for a finite value.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> readInteger(std::string_view word)
{
    word = withoutPlus(word);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A size written as "33.0" stops at the point and is refused, as is a number too large for
    // int.
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

[[noreturn]] void failNotANumber()
{
    throw LookFormatError(QStringLiteral("The .cube file holds a value that is not a number"));
}

double realOrFail(std::string_view word)
{
    const auto value = readReal(word);
    if (!value)
        failNotANumber();
    return *value;
}

// Calls line(text) for each line, split at "\r\n", "\n" or "\r".
template <typename Line>
void forEachLine(std::string_view text, Line line)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            line(text.substr(start, i - start));
            // Skips the second half of "\r\n", which would otherwise count as an extra empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line break still counts; text that ends in a break gives no further
    // line.
    if (start < text.size())
        line(text.substr(start));
}

} // namespace

Lut3d::Lut3d(int size, std::vector<std::uint16_t> samples) : size_(size), samples_(std::move(samples))
{
    // The upper limit lets encode store the size in one byte.
    if (size_ < 2 || size_ > 255)
        throw std::invalid_argument("look table size outside 2..255");
    if (samples_.size() != 3u * size_ * size_ * size_)
        throw std::invalid_argument("look table sample count is not 3 x size³");
}

Lut3d Lut3d::parseCube(std::string_view text)
{
    // Left in place, the mark would stick to the first word and hide a keyword there.
    if (text.starts_with("\xEF\xBB\xBF")) // UTF-8 byte order mark
        text.remove_prefix(3);
    std::optional<int> size;
    std::vector<double> low{0, 0, 0}, high{1, 1, 1};
    std::vector<double> values;

    forEachLine(text, [&](std::string_view raw) {
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            return;
        const auto parts = words(line);
        const std::string keyword = upper(parts[0]);
        if (keyword == "LUT_3D_SIZE") {
            // If the line occurs more than once, the last one counts. The range is checked after
            // all lines are read.
            const auto n = parts.size() > 1 ? readInteger(parts[1]) : std::nullopt;
            if (!n)
                failNotANumber();
            size = *n;
        } else if (keyword == "LUT_1D_SIZE") {
            throw LookFormatError(QStringLiteral("A 1D .cube is not a colour look"));
        } else if (keyword == "DOMAIN_MIN" || keyword == "DOMAIN_MAX") {
            // Takes at most three numbers. A shorter line still replaces the default, and the
            // length check after the loop then refuses it.
            std::vector<double> domain;
            for (std::size_t i = 1; i < parts.size() && i <= 3; ++i)
                domain.push_back(realOrFail(parts[i]));
            (keyword == "DOMAIN_MIN" ? low : high) = std::move(domain);
        } else if (keyword == "TITLE" || keyword == "LUT_3D_INPUT_RANGE" || keyword == "LUT_1D_INPUT_RANGE") {
            return;
        } else if (parts.size() >= 3) {
            // A first word that is no number marks an unknown keyword, and the line is skipped.
            // Once the first word is a number, the next two must be numbers as well; words after
            // the third are ignored.
            const auto first = readReal(parts[0]);
            if (!first)
                return;
            values.push_back(*first);
            values.push_back(realOrFail(parts[1]));
            values.push_back(realOrFail(parts[2]));
        }
    });

    // Comes before the multiplication below, so a negative or huge size never reaches it.
    if (!size || *size < 2 || *size > 65)
        throw LookFormatError(QStringLiteral("Not a 3D .cube file"));
    const int n = *size;
    // The count must match exactly, so surplus data lines fail too. Size 33 needs 3 x 35937 =
    // 107811 values.
    if (values.size() != 3u * n * n * n)
        throw LookFormatError(QStringLiteral("The .cube file is incomplete"));
    // A short DOMAIN line, or a domain of zero width (which would divide by zero), is no usable cube.
    if (low.size() != 3 || high.size() != 3)
        throw LookFormatError(QStringLiteral("Not a 3D .cube file"));
    // The difference of two finite limits can still overflow to infinity, which is refused here. A
    // maximum below the minimum passes and reverses that channel's scale.
    for (int c = 0; c < 3; ++c)
        if (!(high[c] != low[c]) || !std::isfinite(high[c] - low[c]))
            throw LookFormatError(QStringLiteral("Not a 3D .cube file"));

    std::vector<std::uint16_t> samples(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values lie as red, green, blue triples, so the remainder selects the channel's domain.
        // In a domain of 0..2 the value 0.5 becomes 0.25, stored as 16384; values outside the
        // domain are clamped.
        const std::size_t c = i % 3;
        samples[i] = toSample((values[i] - low[c]) / (high[c] - low[c]));
    }
    return Lut3d(n, std::move(samples));
}

Lut3d Lut3d::decode(std::span<const std::uint8_t> bytes)
{
    // "<=" also guarantees that the size byte after the magic exists before it is read.
    if (bytes.size() <= kMagic.size() ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin(), [](char a, std::uint8_t b) { return a == char(b); }))
        throw LookFormatError(QStringLiteral("Not a Lumivare look file"));
    const int n = bytes[kMagic.size()];
    const std::size_t count = 3u * n * n * n;
    const std::size_t start = kMagic.size() + 1;
    // For n = 33 at least 215622 bytes must follow the size byte; bytes beyond those needed are
    // ignored.
    if (n < 2 || bytes.size() - start < 2 * count)
        throw LookFormatError(QStringLiteral("The look file is incomplete"));
    std::vector<std::uint16_t> samples(count);
    // Joins the bytes low one first, whatever the byte order of the machine, mirroring encode.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::uint16_t>(bytes[start + 2 * i] | (bytes[start + 2 * i + 1] << 8));
    return Lut3d(n, std::move(samples));
}

std::vector<std::uint8_t> Lut3d::encode(const Lut3d &table)
{
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.reserve(kMagic.size() + 1 + 2 * table.samples_.size());
    bytes.push_back(static_cast<std::uint8_t>(table.size_));
    for (const std::uint16_t sample : table.samples_) {
        bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return bytes;
}

Lut3d Lut3d::generate(const ColourFunction &colour)
{
    constexpr int n = kGeneratedSize;
    std::vector<std::uint16_t> samples;
    samples.reserve(3u * n * n * n);
    // The nesting sets the sample order: red must stay innermost and blue outermost.
    for (int blue = 0; blue < n; ++blue)
        for (int green = 0; green < n; ++green)
            for (int red = 0; red < n; ++red) {
                // 32.0 is kGeneratedSize - 1, so the last grid point falls exactly on 1.0; the two
                // have to change together.
                const auto out = colour(red / 32.0, green / 32.0, blue / 32.0);
                for (const double channel : out)
                    samples.push_back(toSample(channel));
            }
    return Lut3d(n, std::move(samples));
}

void Lut3d::applyInPlace(const Lut3d &table, cv::Mat &image, double amount)
{
    // Written as a negation so that NaN returns as well. It precedes the type check, so an amount
    // of 0 accepts an image of any type.
    if (!(amount > 0.0))
        return;
    CV_Assert(image.type() == CV_8UC3);
    const LookStep step(table, amount);
    // Stripes of about 64k pixels (or single rows of a region) on OpenCV's thread pool; each
    // pixel is independent.
    if (image.isContinuous()) {
        // Without gaps between rows the image is treated as one long row. 200000 pixels make four
        // stripes, the last of 3392 pixels.
        constexpr int kStripe = 1 << 16;
        const int width = static_cast<int>(image.total());
        const int stripes = (width + kStripe - 1) / kStripe;
        cv::parallel_for_(cv::Range(0, stripes), [&](const cv::Range &range) {
            for (int s = range.start; s < range.end; ++s) {
                const int first = s * kStripe;
                // Widened before multiplying, since three times the pixel index can exceed int in
                // a very large image.
                step.applyToPixels(image.data + 3 * static_cast<std::ptrdiff_t>(first),
                                   std::min(kStripe, width - first));
            }
        });
    } else {
        // Rows of a region have foreign pixels between them, so each row is addressed by its own
        // pointer.
        cv::parallel_for_(cv::Range(0, image.rows), [&](const cv::Range &range) {
            for (int y = range.start; y < range.end; ++y)
                step.applyToPixels(image.ptr<std::uint8_t>(y), image.cols);
        });
    }
}

} // namespace lumivare
