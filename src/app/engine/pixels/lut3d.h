#pragma once
// Looks: 3D colour look-up tables with 16-bit samples, read from the program's own look files
// (".qxlut") and from ".cube" text, written as own look files, and applied to 8-bit BGR images
// with tetrahedral interpolation.

#include "base/errors.h"

#include <QString>

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumivare {

// A look file or .cube text that cannot be read as a look; the message is a user text.
class LookFormatError : public Error {
public:
    using Error::Error;
};

class Lut3d {
public:
    using ColourFunction = std::function<std::array<double, 3>(double red, double green, double blue)>;

    static constexpr std::string_view kMagic = "QXLUT1";
    static constexpr int kGeneratedSize = 33;

    // size 2..255 and 3 x size³ samples, red varying fastest, then green, then blue (0 = 0.0,
    // 65535 = 1.0); anything else throws std::invalid_argument.
    Lut3d(int size, std::vector<std::uint16_t> samples);

    int size() const { return size_; }
    const std::vector<std::uint16_t> &samples() const { return samples_; }
    bool operator==(const Lut3d &) const = default;

    // The table of the path from the calling thread's cache (each engine worker is one thread),
    // else read from the file: ".cube" (any case) as text, anything else as an own look file.
    // Only files in the looks folder are read (see LutCache). None when no file is there.
    static std::shared_ptr<const Lut3d> load(const std::string &path);
    // The folder load reads looks from: paths::looksFolder() unless another one is set (a program
    // that keeps its looks elsewhere, a test). Affects every thread's next load.
    static void setLooksFolder(const std::string &folder);
    static std::string looksFolder();

    // ".cube" text: LUT_3D_SIZE 2..65, DOMAIN_MIN / DOMAIN_MAX, N³ data lines (red fastest).
    static Lut3d parseCube(std::string_view text);
    // An own look file: "QXLUT1", N as one byte, then the samples as 16-bit little-endian.
    static Lut3d decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> encode(const Lut3d &table);
    // A 33-point table sampling the colour function (red, green, blue in 0..1) at every grid point.
    static Lut3d generate(const ColourFunction &colour);

    // Moves each channel of an 8-bit BGR image towards the table's colour by amount (0 or below:
    // nothing; above 1 acts as 1), in place. Safe to call on several threads with one table.
    static void applyInPlace(const Lut3d &table, cv::Mat &image, double amount);

private:
    int size_;
    std::vector<std::uint16_t> samples_;
};

// The most recently used look tables by path, at most `capacity`; one per engine worker.
// A look path comes from a sidecar or a preset, so it may name any file: only regular files
// inside the looks folder (after links are followed) of at most kMaxFileBytes are read; any other
// path is none, logged once. A file that failed keeps failing with the same error, without being
// read again, until its size or modification time changes.
class LutCache {
public:
    static constexpr std::size_t kCapacity = 6;
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    explicit LutCache(std::string looksFolder, std::size_t capacity = kCapacity)
        : folder_(std::move(looksFolder)), capacity_(capacity)
    {
    }

    const std::string &folder() const { return folder_; }

    // A cached path is made the most recent and returned without looking at the file again.
    std::shared_ptr<const Lut3d> load(const std::string &path);

private:
    struct Entry {
        std::string path;
        std::shared_ptr<const Lut3d> table;
    };
    // A look file that failed, as it was then.
    struct Failure {
        std::string path;
        std::uintmax_t size;
        std::int64_t modified;
        QString message;
        bool formatError;
    };
    std::shared_ptr<const Lut3d> read(const std::string &path, std::uintmax_t size, std::int64_t modified);
    bool insideFolder(const std::string &path);

    std::string folder_;
    std::size_t capacity_;
    std::vector<Entry> entries_;       // most recent last
    std::vector<Failure> failures_;    // most recent last
    std::vector<std::string> refused_; // paths outside the folder, already logged
};

} // namespace lumivare
