/*
 * Reads images, raw files and networks by path, and writes images in two stages: the whole picture
 * is first encoded into memory, then the bytes go to disk. JPEG extensions take the route through
 * jpegOptions and encodeJpeg, while other extensions go to cv::imencode. Both write modes end in
 * writeNewFile, which only ever creates a file: CreateNew calls it on the target itself, and
 * Replace calls it on a temporary sibling that is then renamed over the target. Failures come back
 * as return values, except in readOnnx and readFaceDetector, which catch nothing.
 */
#include "engine/pixels/cv_io.h"

#include "engine/pixels/image_checks.h"
#include "engine/pixels/jpeg_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace lumivare::cv_io {

namespace {

// The dot must come after the last slash, so "/a.b/photo" gives an empty string while "shot.JPG"
// gives ".jpg". The lambda takes unsigned char because std::tolower is undefined for negative char
// values, which UTF-8 bytes can be.
std::string lowerExtension(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isJpeg(const std::string &extension)
{
    return extension == ".jpg" || extension == ".jpeg" || extension == ".jpe";
}

// Walks the list as id and value pairs; a trailing id without a value is ignored, and a repeated
// id takes its last value. Unknown ids are skipped, but an unknown sampling value gives nullopt,
// which makes writeImage fail instead of encoding with another sampling.
std::optional<JpegOptions> jpegOptions(const std::vector<int> &params)
{
    JpegOptions options;
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
        const int value = params[i + 1];
        switch (params[i]) {
        case cv::IMWRITE_JPEG_QUALITY:
            options.quality = value;
            break;
        case cv::IMWRITE_JPEG_PROGRESSIVE:
            options.progressive = value != 0;
            break;
        case IMWRITE_JPEG_SAMPLING_FACTOR:
            switch (value) {
            case IMWRITE_JPEG_SAMPLING_FACTOR_444:
                options.subsampling = ChromaSubsampling::S444;
                break;
            case IMWRITE_JPEG_SAMPLING_FACTOR_422:
                options.subsampling = ChromaSubsampling::S422;
                break;
            case IMWRITE_JPEG_SAMPLING_FACTOR_420:
                options.subsampling = ChromaSubsampling::S420;
                break;
            case IMWRITE_JPEG_SAMPLING_FACTOR_440:
                options.subsampling = ChromaSubsampling::S440;
                break;
            case IMWRITE_JPEG_SAMPLING_FACTOR_411:
                options.subsampling = ChromaSubsampling::S411;
                break;
            default:
                return std::nullopt;
            }
            break;
        default:
            break;
        }
    }
    return options;
}

// A write may take fewer bytes than offered, so the span shrinks by what was taken until it is
// empty. On false, errno still holds the cause for the caller.
bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

enum class NewFile { Written, Exists, Failed };

// The system's text of a failure, when the caller asked for it.
void keepReason(std::string *reason, int error)
{
    if (reason)
        *reason = std::strerror(error);
}

// Writes into a freshly created file; a failure removes what was written.
NewFile writeNewFile(const std::string &path, std::span<const std::uint8_t> bytes, std::string *reason)
{
    // O_EXCL makes the existence check and the creation one step, so two writers cannot both get
    // the same name. It also means that the unlink below only concerns a file created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int openError = errno;
        keepReason(reason, openError);
        return openError == EEXIST ? NewFile::Exists : NewFile::Failed;
    }
    const bool written = writeAll(fd, bytes);
    // Saved before close, which may overwrite errno. A failed close counts as a failed write,
    // because some errors are reported only then; in that case errno itself is the reason.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return NewFile::Written;
    keepReason(reason, written ? errno : writeError);
    ::unlink(path.c_str());
    return NewFile::Failed;
}

// A hidden name beside the target, so the rename that publishes the file stays in one folder.
std::string siblingTemporaryName(const std::string &path)
{
    static std::atomic<unsigned> counter{0};
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "/a/photo.jpg" in process 812 the first name is "/a/.photo.jpg.part-812-0". The process
    // id separates processes and the atomic counter separates threads and attempts.
    return folder + "." + name + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Writes the complete temporary file before the rename puts it in place of the target, so a
// failure at any point leaves the previous file untouched. Only a name already taken, such as a
// leftover of an earlier process with the same id, is retried, with the next counter value and at
// most 100 times; other errors end the loop at once.
bool replaceFile(const std::string &path, std::span<const std::uint8_t> bytes, std::string *reason)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = siblingTemporaryName(path);
        switch (writeNewFile(temporary, bytes, reason)) {
        case NewFile::Written:
            if (::rename(temporary.c_str(), path.c_str()) == 0)
                return true;
            keepReason(reason, errno);
            ::unlink(temporary.c_str());
            return false;
        case NewFile::Exists:
            continue;
        case NewFile::Failed:
            return false;
        }
    }
    return false;
}

} // namespace

cv::Mat readImage(const std::string &path, int flags)
{
    // Must come before imread, which would otherwise allocate and decode the full picture.
    if (image_checks::tooLarge(path))
        return {};
    try {
        return cv::imread(path, flags);
    } catch (const cv::Exception &) {
        return {};
    }
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The size only serves to reserve memory. The loop below reads until read returns 0, so a file
    // that reports size 0 or changes its length meanwhile is still read to its end.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

bool writeImage(const std::string &path, const cv::Mat &image, const std::vector<int> &params, WriteMode mode,
                std::string *reason)
{
    // Set in advance so that each early return of the encoding part leaves this text; a later file
    // error replaces it with the system's.
    if (reason)
        *reason = "The image could not be encoded";
    if (image.empty())
        return false;
    const std::string extension = lowerExtension(path);
    std::vector<std::uint8_t> bytes;
    if (isJpeg(extension)) {
        const auto options = jpegOptions(params);
        if (!options)
            return false;
        auto encoded = encodeJpeg(image, *options);
        if (!encoded)
            return false;
        bytes = std::move(*encoded);
    } else {
        try {
            // The empty extension is caught here, since imencode picks the format by it.
            if (extension.empty() || !cv::imencode(extension, image, bytes, params))
                return false;
        } catch (const cv::Exception &) {
            return false;
        }
    }
    if (mode == WriteMode::CreateNew)
        return writeNewFile(path, bytes, reason) == NewFile::Written;
    return replaceFile(path, bytes, reason);
}

cv::dnn::Net readOnnx(const std::string &path)
{
    return cv::dnn::readNetFromONNX(path);
}

cv::Ptr<cv::FaceDetectorYN> readFaceDetector(const std::string &path, cv::Size inputSize)
{
    return cv::FaceDetectorYN::create(path, "", inputSize, 0.75f, 0.3f, 5000, 0, 0);
}

} // namespace lumivare::cv_io
