/*
 * Tells an image's stored width and height from its header bytes, and whether a JPEG was cut
 * short, without decoding pixels. The path overloads load bytes, a bounded head for the size and
 * the whole file for the JPEG walk, and hand them to the overloads on bytes. There the leading
 * magic picks one format parser, which passes its raw numbers through sizeOf. The functions share
 * no state, so they may be called in any order.
 */
#include "engine/pixels/image_checks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace lumivare::image_checks {

namespace {

using Bytes = std::span<const std::uint8_t>;

// A TIFF's first directory may lie anywhere; the other headers sit at the start, past at most a
// few 64 KB segments of a JPEG.
constexpr std::size_t kHeaderRead = 256 * 1024;

// These readers do not check bounds, so a caller must first make sure that the bytes from `at` on
// are there. The bytes 01 02 give 258 here and 513 in le16.
std::uint32_t be16(Bytes b, std::size_t at)
{
    return std::uint32_t(b[at]) << 8 | b[at + 1];
}
std::uint32_t be32(Bytes b, std::size_t at)
{
    return be16(b, at) << 16 | be16(b, at + 2);
}
std::uint32_t le16(Bytes b, std::size_t at)
{
    return std::uint32_t(b[at + 1]) << 8 | b[at];
}
std::uint32_t le32(Bytes b, std::size_t at)
{
    return le16(b, at + 2) << 16 | le16(b, at);
}
std::uint32_t le24(Bytes b, std::size_t at)
{
    return std::uint32_t(b[at + 2]) << 16 | le16(b, at);
}

bool startsWith(Bytes b, const char *magic, std::size_t at = 0)
{
    const std::size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// A side of 0 gives none. Sides above the int range are clamped, not rejected: 4294967295 becomes
// 2147483647, which is above kMaxPixels even with a height of 1, so tooLarge still reports it.
std::optional<cv::Size> sizeOf(std::uint64_t width, std::uint64_t height)
{
    constexpr std::uint64_t kIntMax = 0x7fffffff;
    if (width == 0 || height == 0)
        return std::nullopt;
    return cv::Size(int(std::min(width, kIntMax)), int(std::min(height, kIntMax)));
}

// C4, C8 and CC lie within the range of frame headers but mark Huffman tables, a reserved code and
// arithmetic coding conditions, so they carry no size.
bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<cv::Size> jpegSize(Bytes b)
{
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return std::nullopt; // image data before any frame header
        const std::uint32_t length = be16(b, at + 2);
        if (isStartOfFrame(marker)) {
            // The length counts its own two bytes, a precision byte and two bytes each for height
            // and width, hence at least 7. Height comes first in the stream.
            if (at + 9 > b.size() || length < 7)
                return std::nullopt;
            return sizeOf(be16(b, at + 7), be16(b, at + 5));
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<cv::Size> pngSize(Bytes b)
{
    if (b.size() < 24 || !startsWith(b, "IHDR", 12))
        return std::nullopt;
    return sizeOf(be32(b, 16), be32(b, 20));
}

std::optional<cv::Size> bmpSize(Bytes b)
{
    if (b.size() < 26)
        return std::nullopt;
    if (le32(b, 14) == 12) // the old OS/2 header: 16-bit sizes
        return sizeOf(le16(b, 18), le16(b, 20));
    // The height is negative in a BMP stored top row first. Taking abs in 64 bits keeps the lowest
    // 32-bit value, which has no positive counterpart in 32 bits, from overflowing.
    const auto width = std::int32_t(le32(b, 18)), height = std::int32_t(le32(b, 22));
    return sizeOf(std::uint64_t(std::abs(std::int64_t(width))), std::uint64_t(std::abs(std::int64_t(height))));
}

std::optional<cv::Size> webpSize(Bytes b)
{
    if (b.size() < 30)
        return std::nullopt;
    if (startsWith(b, "VP8 ", 12))
        return sizeOf(le16(b, 26) & 0x3fff, le16(b, 28) & 0x3fff);
    if (startsWith(b, "VP8L", 12)) {
        // Width and height, each less one, are packed in 14 bits from the lowest bit up, so bits
        // of 0 mean a 1 x 1 image.
        const std::uint32_t bits = le32(b, 21);
        return sizeOf((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
    }
    if (startsWith(b, "VP8X", 12))
        return sizeOf(std::uint64_t(le24(b, 24)) + 1, std::uint64_t(le24(b, 27)) + 1);
    return std::nullopt;
}

std::optional<cv::Size> tiffSize(Bytes b)
{
    const bool little = startsWith(b, "II");
    const auto u16 = [&](std::size_t at) { return little ? le16(b, at) : be16(b, at); };
    const auto u32 = [&](std::size_t at) { return little ? le32(b, at) : be32(b, at); };
    const std::size_t directory = u32(4);
    if (directory + 2 > b.size())
        return std::nullopt;
    const std::size_t count = u16(directory);
    std::uint64_t width = 0, height = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        if (entry + 12 > b.size())
            break;
        const std::uint32_t tag = u16(entry), type = u16(entry + 2);
        // A SHORT fills only the first two bytes of the value field, so the type decides the read.
        // Other types count as 0, which sizeOf turns into none, as it does when a tag is absent.
        const std::uint64_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    return sizeOf(width, height);
}

std::vector<std::uint8_t> readFile(const std::string &path, std::size_t most)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (!file)
        return bytes;
    bytes.resize(most);
    file.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(most));
    // A file shorter than `most` makes read fail, yet gcount tells how many bytes arrived, and the
    // buffer shrinks to those.
    bytes.resize(std::size_t(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

// Past the entropy-coded data that starts at `at`: the position of the next marker that is not
// a restart marker, or none when the data runs to the end.
std::optional<std::size_t> skipEntropyData(Bytes b, std::size_t at)
{
    while (at < b.size()) {
        const auto *found = static_cast<const std::uint8_t *>(std::memchr(b.data() + at, 0xff, b.size() - at));
        if (!found)
            return std::nullopt;
        at = std::size_t(found - b.data());
        if (at + 1 >= b.size())
            return std::nullopt;
        const std::uint8_t next = b[at + 1];
        if (next == 0x00 || (next >= 0xd0 && next <= 0xd7))
            at += 2; // a stuffed byte or a restart marker
        else if (next == 0xff)
            at += 1; // fill before a marker
        else
            return at;
    }
    return std::nullopt;
}

} // namespace

std::optional<cv::Size> declaredSize(Bytes b)
{
    if (startsWith(b, "\xff\xd8"))
        return jpegSize(b);
    if (startsWith(b, "\x89PNG\r\n\x1a\n"))
        return pngSize(b);
    if (startsWith(b, "BM"))
        return bmpSize(b);
    if (startsWith(b, "RIFF") && startsWith(b, "WEBP", 8))
        return webpSize(b);
    // The byte order mark is followed by 42 in that order, 2A 00 or 00 2A, and the sum accepts
    // both. A zero byte could not be part of the magic, since startsWith measures it with strlen.
    if (b.size() >= 8 && (startsWith(b, "II*") || startsWith(b, "MM")) && b[2] + b[3] == 42)
        return tiffSize(b);
    return std::nullopt;
}

std::optional<cv::Size> declaredSize(const std::string &path)
{
    const std::vector<std::uint8_t> head = readFile(path, kHeaderRead);
    return declaredSize(Bytes(head));
}

std::optional<cv::Size> tooLarge(const std::string &path)
{
    const std::optional<cv::Size> size = declaredSize(path);
    // The product is taken as double because it can pass the int range: 60000 x 60000 is 3.6
    // billion. None can also mean that no size was found.
    if (size && double(size->width) * size->height > kMaxPixels)
        return size;
    return std::nullopt;
}

bool isIncompleteJpeg(Bytes b)
{
    if (!startsWith(b, "\xff\xd8"))
        return false;
    // Bytes that break the structure before any frame header are no JPEG that was cut short but
    // none at all; the decoder tells that as unreadable.
    bool framed = false;
    std::size_t at = 2;
    while (at + 2 <= b.size()) {
        if (b[at] != 0xff)
            return framed; // not a marker where one must be
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // Segments are skipped by their length, so the end marker of a thumbnail embedded in one
        // is not mistaken for the image's own.
        if (marker == 0xd9)
            return false;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (at + 4 > b.size())
            return framed;
        const std::uint32_t length = be16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size())
            return framed;
        framed = framed || isStartOfFrame(marker);
        at += 2 + length;
        // Entropy-coded data follows the scan header without a length, so it is searched for the
        // next marker. The loop then goes on, since a progressive JPEG has several scans.
        if (marker == 0xda) {
            const std::optional<std::size_t> next = skipEntropyData(b, at);
            if (!next)
                return framed;
            at = *next;
        }
    }
    return framed;
}

bool isIncompleteJpeg(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Two bytes are checked first so that a file of another format is not read whole; the seek
    // back then includes them in the walk.
    char magic[2] = {};
    if (!file.read(magic, 2) || magic[0] != '\xff' || magic[1] != '\xd8')
        return false;
    file.seekg(0);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return isIncompleteJpeg(Bytes(bytes));
}

} // namespace lumivare::image_checks
