/*
 * Turns a source photo into a small JPEG and works out where that JPEG lives. make hands its
 * arguments to a one-off background task that runs write, and write turns a std::exception from
 * decoding or encoding into an empty result, so the caller gets a path or nothing. destFor joins
 * folderKey, which tells sources apart by their full path, with nameFor, which keeps the name
 * readable.
 */
#include "engine/light_copies/light_copy.h"

#include "base/errors.h"
#include "base/paths.h"
#include "engine/one_off/one_off_task.h"
#include "engine/pixels/cv_io.h"
#include "engine/pixels/image_checks.h"

#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcLight, "lumivare.light")

// FNV-1a over the UTF-8 bytes: the same key for the same path in every run.
quint64 stableHash(const QByteArray &bytes)
{
    quint64 hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        // The cast stops a negative char from being sign-extended, which would change the key of
        // paths with non-ASCII letters.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

int longSide(const cv::Mat &image)
{
    return std::max(image.cols, image.rows);
}

std::optional<QString> writeCopy(const QString &source, const QString &destination)
{
    if (!paths::makePrivateFolder(QFileInfo(destination).absolutePath()))
        throw std::runtime_error("could not create the folder of the copy");
    const std::string sourcePath = source.toStdString();
    if (image_checks::isIncompleteJpeg(sourcePath))
        throw std::runtime_error("The file is damaged or incomplete: " + QFileInfo(source).fileName().toStdString());
    // The half-size decode saves time and memory but is kept only if it still reaches kLongSide:
    // 4000 pixels give 2000, which is enough, while 3000 give 1500, so the file is decoded again
    // in full.
    cv::Mat image = cv_io::readImage(sourcePath, cv::IMREAD_REDUCED_COLOR_2);
    if (!image.empty() && longSide(image) < LightCopy::kLongSide) {
        image.release();
        image = cv_io::readImage(sourcePath, cv::IMREAD_COLOR);
    }
    // This also keeps a zero long side out of the division below.
    if (image.empty())
        return std::nullopt;
    const double s = static_cast<double>(LightCopy::kLongSide) / longSide(image);
    // Copies only shrink: 2000 x 1500 gives s = 0.8 and 1600 x 1200, while a smaller photo keeps
    // its size.
    if (s < 1) {
        cv::Mat smaller;
        cv::resize(
            image, smaller,
            cv::Size(static_cast<int>(std::lround(image.cols * s)), static_cast<int>(std::lround(image.rows * s))), 0,
            0, cv::INTER_AREA);
        image = std::move(smaller);
    }
    const bool written =
        cv_io::writeImage(destination.toStdString(), image, {cv::IMWRITE_JPEG_QUALITY, LightCopy::kQuality});
    image.release();
    if (written && QFileInfo(destination).isFile())
        return destination;
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> LightCopy::make(QString source, QString destination)
{
    auto writing = runOneOff([source, destination] { return write(source, destination); });
    std::optional<QString> written = co_await writing;
    co_return written;
}

QString LightCopy::folderKey(const QString &source)
{
    quint64 hash = stableHash(QFileInfo(source).absoluteFilePath().toUtf8());
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString key;
    // The loop runs at least once, so a hash of 0 gives "0". Digits come out lowest first, hence
    // prepend: 71 becomes "1z".
    do {
        key.prepend(QLatin1Char(digits[hash % 36]));
        hash /= 36;
    } while (hash != 0);
    return key;
}

QString LightCopy::destFor(const QString &source, bool edited)
{
    return paths::privateCache(QStringLiteral("light-copies")) + QLatin1Char('/') + folderKey(source) +
           QLatin1Char('/') + nameFor(source, edited);
}

QString LightCopy::nameFor(const QString &source, bool edited)
{
    return QLatin1String(edited ? "e_" : "o_") + stemOf(source) + QStringLiteral(".jpg");
}

QString LightCopy::stemOf(const QString &path)
{
    static const QRegularExpression marker(QStringLiteral("[-_ ]?(edited|edit)(\\s*\\(\\d+\\))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // With the marker anchored at the end, "IMG_7-Edited (2).jpg" gives "img_7".
    QString stem = QFileInfo(path).completeBaseName();
    stem.remove(marker);
    return stem.toLower();
}

std::optional<QString> LightCopy::write(const QString &source, const QString &destination)
{
    try {
        return writeCopy(source, destination);
    } catch (const std::exception &error) {
        qCDebug(lcLight).noquote() << source + ": " + errorText(error);
        return std::nullopt;
    }
}

} // namespace lumivare
