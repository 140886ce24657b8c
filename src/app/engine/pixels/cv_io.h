#pragma once
// The one place where the engine reads images and networks from files and writes images to
// files, always by path (UTF-8).

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/objdetect.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumivare::cv_io {

// JPEG chroma sampling for writeImage. OpenCV 4.6 has no such parameter; these are the ids and
// values later OpenCV versions give it, so parameter lists read the same.
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR = 7;
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR_411 = 0x411111;
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR_420 = 0x221111;
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR_422 = 0x211111;
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR_440 = 0x121111;
inline constexpr int IMWRITE_JPEG_SAMPLING_FACTOR_444 = 0x111111;

enum class WriteMode {
    Replace,   // an existing file is replaced only once the new one is complete
    CreateNew, // fails when a file exists at the path; never overwrites
};

// imread of the path with the flags (IMREAD_COLOR, IMREAD_REDUCED_COLOR_2/4/8, ...); OpenCV
// applies the file's EXIF orientation. A file that cannot be decoded, or whose header declares
// more than image_checks::kMaxPixels, gives an empty matrix.
cv::Mat readImage(const std::string &path, int flags);

// The whole file; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string &path);

// Encodes the image in the format of the path's extension with the parameter list (pairs of
// id and value, as for imwrite) and writes it; true when the file was written. JPEG goes
// through TurboJPEG and honours IMWRITE_JPEG_QUALITY, IMWRITE_JPEG_SAMPLING_FACTOR and
// IMWRITE_JPEG_PROGRESSIVE; every other format is OpenCV's. A failed write leaves no partial
// file and, in Replace mode, keeps the previous file. In CreateNew mode a false result with a
// file now at the path means someone else holds the name. On a false result `reason`, when
// given, holds why: the system's error text ("No space left on device"), or that the image could
// not be encoded.
bool writeImage(const std::string &path, const cv::Mat &image, const std::vector<int> &params = {},
                WriteMode mode = WriteMode::Replace, std::string *reason = nullptr);

// readNetFromONNX; a missing or broken model is an OpenCV error.
cv::dnn::Net readOnnx(const std::string &path);

// The YuNet face detector of the model file: empty configuration, the given input size, score
// threshold 0.75, NMS threshold 0.3, at most 5000 candidates, default backend and target.
cv::Ptr<cv::FaceDetectorYN> readFaceDetector(const std::string &path, cv::Size inputSize);

} // namespace lumivare::cv_io
